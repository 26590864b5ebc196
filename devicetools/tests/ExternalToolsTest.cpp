/*
 * Checks how a stored tool value becomes a launch, and how the dialog edits such values. The first
 * test covers the pure split in PrepareLaunch, the second starts a real child process through
 * CContextHelper, and the third drives the dialog's widgets and reads back the file it saved. The
 * last two fill the tools file before the loading call or the dialog constructor reads it.
 * UiScript plays the user: answers are pushed before the action that asks, and the boxes shown are
 * examined afterwards.
 */
#include "devicetools/commands/CContextHelper.h"
#include "devicetools/tools/CExternalToolsDlg.h"
#include "devicetools/tools/ExternalTools.h"
#include "DeviceToolsSupport.h"
#include "outside/basekit/CConf.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiScript.h"
#include "platform/ui/tests/UiTestWait.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace devicetools_test;

namespace {

// The blank and the semicolon in the host name reveal the order of work: if macros were replaced
// before the argument string is split, this name would fall apart into two arguments.
ExternalToolsContext Device()
{
    return {{"t"}, "edge r1;x", "10.0.0.7", "22"};
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

TEST(ExternalTools, ValuesBecomeOneProgramAndSeparateArguments)
{
    const struct {
        std::string value;
        bool runs;
        std::string program;
        std::vector<std::string> args;
        bool desktop;
    } cases[] = {
        {"telnet\"$(ManagementIP) $(TelnetPort)", true, "telnet", {"10.0.0.7", "22"}, false},
        // Later quotes group; a host name with a blank and ";" stays one argument.
        {"ssh\"-l \"a user\" $(Hostname)", true, "ssh", {"-l", "a user", "edge r1;x"}, false},
        {"  prog  ", true, "prog", {}, false},
        {"NULL\"http://$(ManagementIP)/", true, "http://10.0.0.7/", {}, true},
        {"NULL\"", false, "", {}, false},
        {"   \"x", false, "", {}, false},
        {"", false, "", {}, false},
        {"echo\"$(Hostname)$(Hostname)", true, "echo", {"edge r1;xedge r1;x"}, false},
    };
    for (const auto& c : cases) {
        ExternalToolLaunch launch;
        EXPECT_EQ(ExternalTools::PrepareLaunch(c.value, Device(), launch), c.runs) << c.value;
        if (!c.runs)
            continue;
        EXPECT_EQ(launch.program, c.program) << c.value;
        EXPECT_EQ(launch.arguments, c.args) << c.value;
        EXPECT_EQ(launch.desktopOpen, c.desktop) << c.value;
    }
    // The lowest free number wins, whatever the order of the titles: 1, 2 and 4 are taken, so 3 is
    // given.
    EXPECT_EQ(ExternalTools::NewToolTitle({"{New Tool 2}", "b", "{New Tool 1}", "{New Tool 4}"}), "{New Tool 3}");
    EXPECT_EQ(ExternalTools::NewToolTitle({}), "{New Tool 1}");
}

TEST(ExternalTools, LaunchRunsTheProgramWithItsArgumentsAndNoShell)
{
    platform::UiScript script;
    OpenWorkspace ws;
    ASSERT_TRUE(ws.ok());
    const std::string tool = ws.file("tool.sh");
    const std::string out = ws.file("tool.args");
    // The script prints one argument per line, so an argument holding a blank still counts as a
    // single line.
    std::ofstream(tool) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << out << "'\n";
    chmod(tool.c_str(), 0755);
    CConf conf(ExternalTools::kFileName);
    ASSERT_TRUE(conf.SetValue("tools", "Missing", std::string("/no/such/program\"x")));
    ASSERT_TRUE(conf.SetValue("tools", "Record", tool + "\"--host $(Hostname) ; touch \"" + ws.file("pwned") +
                                                     "\" \"a;b c\" $(TelnetPort)"));

    CContextHelper::LoadExternalTools("core-r1", 1000);
    ASSERT_EQ(ExternalTools::Context().titles, (std::vector<std::string>{"Missing", "Record"}));
    // Command numbers start at 20 for the first title, so 21 is Record and 20, used below, is
    // Missing.
    CContextHelper::ExecuteDeviceCommand(21, "core-r1", 1000, nullptr);
    ASSERT_TRUE(uitest::waitUntil([&] { return QFile::exists(QString::fromStdString(out)); }));
    // The shell creates the output file before the loop has printed anything, so its existence
    // alone does not mean that all seven lines are there.
    EXPECT_TRUE(uitest::waitUntil([&] { return Lines(ReadAll(out)).size() == 7; }));
    EXPECT_EQ(Lines(ReadAll(out)), (std::vector<std::string>{"--host", "core-r1", ";", "touch", ws.file("pwned"),
                                                             "a;b c", "23"}));
    // The semicolon and touch reached the tool as plain arguments, so nothing ran touch and the
    // file was not made.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(ws.file("pwned"))));

    CContextHelper::LaunchExternalTool(20);
    // Exactly one box: the successful launch of Record before it showed none.
    ASSERT_EQ(script.Boxes().size(), 1u);
    EXPECT_EQ(script.Boxes()[0].text, ExternalTools::kMissingProgram);
    CContextHelper::LaunchExternalTool(22); // beyond the list
    CContextHelper::LoadExternalTools("", -1);
    EXPECT_TRUE(ExternalTools::Context().titles.empty());
    EXPECT_EQ(script.Boxes().size(), 1u);
}

TEST(ExternalToolsDialog, AddEditMoveRemoveAndSave)
{
    platform::UiScript script;
    OpenWorkspace ws; // a home of its own for the tools file
    {
        CConf conf(ExternalTools::kFileName);
        conf.SetValue("tools", "Web", std::string("NULL\"http://$(ManagementIP)"));
        conf.SetValue("tools", "Quoted", std::string("\"lost"));
    }
    CExternalToolsDlg dialog;
    QListWidget* list = dialog.GetList();
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentRow(), 0);
    // A stored NULL program appears as an empty field, and saving puts the NULL back, as the check
    // of the Web value after accept shows.
    EXPECT_EQ(dialog.GetProgramEdit()->text(), "");
    EXPECT_EQ(dialog.GetArgumentsEdit()->text(), "http://$(ManagementIP)");
    EXPECT_FALSE(dialog.GetUpButton()->isEnabled());
    list->setCurrentRow(1);
    EXPECT_EQ(dialog.GetArgumentsEdit()->text(), ""); // a value beginning with the quote
    QTest::mouseClick(dialog.GetAddButton(), Qt::LeftButton);
    EXPECT_EQ(list->currentItem()->text(), "{New Tool 1}");
    // The cursor stands at the end of the text set by the dialog, so the typed character is
    // appended to the title.
    QTest::keyClicks(dialog.GetTitleEdit(), "!");
    QTest::keyClicks(dialog.GetProgramEdit(), "/usr/bin/telnet");
    dialog.AppendArgument("$(Hostname)");
    EXPECT_EQ(list->currentItem()->text(), "{New Tool 1}!");
    // The new tool goes from row 2 to row 1, which pushes Quoted down to row 2, where it is
    // deleted next.
    QTest::mouseClick(dialog.GetUpButton(), Qt::LeftButton);
    EXPECT_EQ(list->currentRow(), 1);
    list->setCurrentRow(2);
    script.PushAnswer(platform::IDYES);
    QTest::mouseClick(dialog.GetDeleteButton(), Qt::LeftButton);
    EXPECT_EQ(list->count(), 2);
    // Two tools are left and eight more make ten, the limit at which Add is disabled.
    for (int i = 0; i < 8; ++i)
        QTest::mouseClick(dialog.GetAddButton(), Qt::LeftButton);
    EXPECT_EQ(list->count(), 10);
    EXPECT_FALSE(dialog.GetAddButton()->isEnabled());
    dialog.accept();

    const std::vector<ExternalToolEntry> saved = ExternalTools::ReadTools();
    ASSERT_EQ(saved.size(), 10u);
    EXPECT_EQ(saved[0].title, "Web");
    EXPECT_EQ(saved[1].title, "{New Tool 1}!");
    EXPECT_EQ(saved[1].program, "/usr/bin/telnet");
    // AppendArgument puts a blank before its text even when the field was empty, and saving keeps
    // that blank.
    EXPECT_EQ(saved[1].arguments, " $(Hostname)");
    EXPECT_EQ(CConf(ExternalTools::kFileName).GetStringValue("tools", "Web", ""), "NULL\"http://$(ManagementIP)");

    // Cancel with changes asks; Cancel there keeps the dialog, No leaves without saving.
    CExternalToolsDlg again;
    again.GetList()->setCurrentRow(0);
    QTest::keyClicks(again.GetTitleEdit(), "x");
    script.PushAnswer(platform::IDCANCEL);
    again.reject();
    EXPECT_EQ(script.Boxes().back().caption, "External Tools");
    EXPECT_EQ(again.result(), 0);
    script.PushAnswer(platform::IDNO);
    again.reject();
    EXPECT_EQ(again.result(), QDialog::Rejected);
    EXPECT_EQ(ExternalTools::ReadTools()[0].title, "Web");
}
