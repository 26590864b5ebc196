/*
 * Opens received maps through the map centre or moves them into the workspace as maps with an
 * identity of their own. An import settles the target path, asks before replacing, reads the
 * received map, closes a window on the target, saves there and then removes the received file.
 * Each way out of it sets the current destination file: the target on success, the received path
 * otherwise.
 */
#include "mapsend/P2PMapActor.h"

#include "outside/basekit/QXFileSystem.h"
#include "outside/basekit/QXGuid2.h"
#include "outside/basekit/SafePath.h"
#include "outside/devicebridge/GuiMapCenter.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/docbase/DocumentType.h"
#include "outside/graphics/CNetMap.h"
#include "outside/topoview/CTopologyBaseView.h"
#include "outside/worksetstore/CBaseline.h"
#include "platform/ui/MessageBox.h"

#include <QFileInfo>
#include <QString>

#include <log4cpp/Category.hh>

#include <filesystem>
#include <system_error>

namespace {

void ImportFailed(const std::string& name, const std::string& why)
{
    log4cpp::Category::getInstance("mapsend").warn("cannot import the received map \"" + name + "\": " + why);
    platform::MessageBox(nullptr, QStringLiteral("Cannot import \"%1\": %2")
                                      .arg(QString::fromStdString(name), QString::fromStdString(why)),
                         QString(), platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

} // namespace

P2PMapActor::P2PMapActor() : P2PActor(kKind, 1) {}

int P2PMapActor::OpenReceivedFile(const std::string& path, int)
{
    return GuiMapCenter::Instance()->OpenMapFile(path) ? 1 : 0;
}

int P2PMapActor::PrepareReceive(const std::string& path, int, int close)
{
    // Without close 1 there is nothing to prepare; the answer is 1 in either case.
    if (close != 1)
        return 1;
    const QString wanted = QString::fromStdString(path);
    for (CTopologyBaseView* view : GuiMapCenter::Instance()->GetOpenMapViews()) {
        platform::Document* doc = view->GetDocument();
        if (doc && doc->GetPathName().compare(wanted, Qt::CaseInsensitive) == 0) {
            doc->OnCloseDocument();
            // Leaves the loop at once, so that neither the view nor the list is used after the
            // close.
            break;
        }
    }
    return 1;
}

bool P2PMapActor::AcceptsFile(const std::string& path)
{
    return HasExtension(path, "." + docbase::DocumentType::GetDocumentExtensionName(GetKind())) ||
           HasExtension(path, ".map");
}

void P2PMapActor::StampFile(_QXFILE& file)
{
    file.kind = kKind;
}

int P2PMapActor::ImportReceivedFile(const std::string& path, int, int toBaseline, int)
{
    // This program keeps a workspace's maps in its map folder; a project
    // folder, when one is set, has a map folder of its own.
    const QXFileSystem* fs = QXFileSystem::Instance();
    // The project is chosen only when toBaseline is 0 and a project folder is set; otherwise the
    // map goes to the baseline.
    const bool intoProject = !toBaseline && !fs->GetCurrentProjectFolder().empty();
    const std::string folder = intoProject ? fs->GetCurrentProjectFolder() : fs->GetCurrentBaselineFolder();
    // Only the last part of the path is kept and made usable as a file name, so the sender's
    // folders have no say in the target.
    const std::string name = SafePath::MakeComponent(QFileInfo(QString::fromStdString(path)).fileName().toStdString());
    std::string target;
    // No separator is put before "Topology", so the folder must end in one: "/work/" gives
    // "/work/Topology". JoinInside fills target, which is used only when it succeeds.
    if (folder.empty() || name.empty() || !SafePath::JoinInside(folder + "Topology", name, target)) {
        GetCurrentDestFile() = path;
        ImportFailed(name, folder.empty() ? "no workspace is open" : "the name cannot be used");
        return 0;
    }
    std::error_code ec;
    if (std::filesystem::exists(target, ec)) {
        const QString question =
            (intoProject ? QStringLiteral("The current project already has \"%1\", do you want to overwrite it?")
                         : QStringLiteral("The current baseline already has \"%1\", do you want to overwrite it?"))
                .arg(QString::fromStdString(name));
        // Anything but a yes ends the import before either file is touched.
        if (platform::MessageBox(nullptr, question, QString(), platform::MB_YESNO | platform::MB_ICONQUESTION) !=
            platform::IDYES) {
            GetCurrentDestFile() = path;
            return 0;
        }
    }

    // The received map is read first and written to the target with a new
    // identity; only once it is there is the received file removed, so a
    // failure leaves both files as they were.
    graphics::CNetMap map;
    map.SetFullName(path);
    // Reading comes before the target's window is closed, so a file that is no map costs the user
    // no open window.
    if (!map.Load()) {
        GetCurrentDestFile() = path;
        ImportFailed(name, map.GetLastErrorText().empty() ? "it is no map" : map.GetLastErrorText());
        return 0;
    }
    // Closes the window of the map about to be replaced, which would otherwise go on showing the
    // old contents.
    PrepareReceive(target, 0, 1);
    std::filesystem::create_directories(std::filesystem::path(target).parent_path(), ec);
    // The map must be pointed at the target before Save, which takes no path and would otherwise
    // write to the received file.
    map.SetFullName(target);
    map.SetGuid(QXGuid2::GenerateGuid());
    map.SetModified(true);
    if (!map.Save()) {
        GetCurrentDestFile() = path;
        ImportFailed(name,
                     map.GetLastErrorText().empty() ? "the map folder cannot be written" : map.GetLastErrorText());
        return 0;
    }
    map.Clear();
    // A file that cannot be removed is only logged: the map is already in place, so the import
    // still counts as done.
    if (!std::filesystem::remove(path, ec))
        log4cpp::Category::getInstance("mapsend").warn("the imported map stays in the inbox: " + path);
    // Comes after the save so that the refresh can find the new file; with no open baseline it is
    // skipped.
    if (CBaseline* baseline = QXRoot::Instance()->GetCurrentBaseline())
        baseline->RefreshMaps();
    GetCurrentDestFile() = target;
    return 1;
}
