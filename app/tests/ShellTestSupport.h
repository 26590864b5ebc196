#pragma once
// What the shell's GUI tests share: a fixture with its own folders, profile
// and single-instance socket, and helpers that find a menu command by its id
// and drive the file and folder choosers as a user would.
#include "app/CGuiApp.h"
#include "app/CMainFrame.h"
#include "platform/core/testsupport/TempFolder.h"
#include "platform/ui/ActionTable.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/UiScript.h"
#include "platform/ui/tests/UiTestWait.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct ShellFixture : ::testing::Test {
    platform::testsupport::TempFolder temp;

    void SetUp() override
    {
        namespace fs = std::filesystem;
        setenv("FERRANOX_HOME", temp.file("home").c_str(), 1);
        fs::create_directories(temp.file("run"));
        fs::permissions(temp.file("run"), fs::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", temp.file("run").c_str(), 1);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(temp.file("profile")));
        // The shipped help pages and dialog help of the system folder.
        const fs::path share = fs::path(FERRANOX_SOURCE_DIR) / "share/ferranox";
        fs::create_directories(temp.file("home/system/resource"));
        fs::create_directories(temp.file("home/system/conf"));
        fs::copy(share / "resource/help", temp.file("home/system/resource/help"), fs::copy_options::recursive);
        fs::copy_file(share / "conf/fix_DialogContextHelp.ini", temp.file("home/system/conf/fix_DialogContextHelp.ini"));
    }
    void TearDown() override
    {
        unsetenv("FERRANOX_HOME");
        unsetenv("XDG_RUNTIME_DIR");
    }
};

// The program's settings for a test: no file types registered, no window shown.
inline CGuiApp::Settings QuietSettings()
{
    CGuiApp::Settings settings;
    settings.registerFileTypes = false;
    settings.showMainWindow = false;
    return settings;
}

// The program started as a user starts it, with every question answered by
// the script; closed and ended when the test ends.
struct RunningProgram : ShellFixture {
    platform::UiScript script;
    std::unique_ptr<CGuiApp> app;
    CMainFrame* frame = nullptr;

    void SetUp() override
    {
        ShellFixture::SetUp();
        app = std::make_unique<CGuiApp>(QuietSettings());
        ASSERT_TRUE(app->InitInstance({}));
        frame = app->GetMainFrame();
    }
    void TearDown() override
    {
        if (frame)
            frame->close();
        app->ExitInstance();
        app.reset();
        ShellFixture::TearDown();
    }
};

// A workspace folder of the sample configuration files below the fixture's folder.
inline std::string MakeSampleWorkspace(const platform::testsupport::TempFolder& temp, const std::string& name)
{
    namespace fs = std::filesystem;
    const std::string folder = temp.file(name);
    fs::create_directories(folder + "/Config");
    fs::create_directories(folder + "/Topology");
    for (const auto& entry : fs::directory_iterator(FERRANOX_SOURCE_DIR "/samples/workspace/Config"))
        fs::copy_file(entry.path(), folder + "/Config/" + entry.path().filename().string());
    return folder;
}

// Runs the event loop until done() holds or the limit passes; windows closed
// meanwhile are deleted as they would be in the program's own loop.
inline bool WaitFor(const std::function<bool()>& done, int limitMs = 5000)
{
    return uitest::waitUntil(
        [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return done();
        },
        limitMs);
}

// The menu bar's action of the command, or null.
inline QAction* FindMenuAction(CMainFrame& frame, UINT id)
{
    std::function<QAction*(QMenu*)> walk = [&](QMenu* menu) -> QAction* {
        for (QAction* a : menu->actions()) {
            if (a->menu()) {
                if (QAction* found = walk(a->menu()))
                    return found;
            } else if (platform::ActionCommandId(a) == id) {
                return a;
            }
        }
        return nullptr;
    };
    for (QAction* a : frame.menuBar()->actions())
        if (a->menu())
            if (QAction* found = walk(a->menu()))
                return found;
    return nullptr;
}

// Chooses the menu command as a user does: it must be there and enabled.
inline void ChooseMenu(CMainFrame& frame, UINT id)
{
    QAction* action = FindMenuAction(frame, id);
    ASSERT_NE(action, nullptr) << id;
    platform::CmdUI ui(id);
    ui.DoUpdate(*frame.GetCommandStart(), true);
    ASSERT_TRUE(ui.Enabled().value_or(true)) << "command " << id << " is greyed";
    action->trigger();
}

// The next file or folder chooser picks path and is accepted.
inline void PickInNextChooser(platform::UiScript& script, const std::string& path)
{
    script.PushDialogAction([path](QDialog& dialog) {
        auto* chooser = qobject_cast<QFileDialog*>(&dialog);
        if (!chooser)
            return 2; // IDCANCEL
        chooser->selectFile(QString::fromStdString(path));
        return 1; // IDOK
    });
}

// The tabs' pop-up menus: each one shown is recorded by its item texts and
// answered with *choice. The chooser goes when the object does.
struct TabMenuRecorder {
    std::vector<QStringList> menus;
    UINT choice = 0;
    TabMenuRecorder()
    {
        CMainFrame::SetPopupChooser([this](QMenu& menu) {
            QStringList texts;
            for (QAction* a : menu.actions())
                texts << a->text();
            menus.push_back(texts);
            return choice;
        });
    }
    ~TabMenuRecorder() { CMainFrame::SetPopupChooser(nullptr); }
    TabMenuRecorder(const TabMenuRecorder&) = delete;
    TabMenuRecorder& operator=(const TabMenuRecorder&) = delete;
};
