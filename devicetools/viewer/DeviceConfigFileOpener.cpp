/*
 * Resolves a device name to a configuration file and passes it to the viewer or the compare view.
 * Two lookups feed the rest: GetConfigFilePath for the map or workspace copy,
 * GetLiveConfigFilePath for the current data set. FileOfDataSet does the same for a data set the
 * user picked. The paths are checked with Exists before anything is opened, and missing live files
 * can be requested through GuiLiveAccessCenter after the user agrees.
 */
#include "devicetools/viewer/DeviceConfigFileOpener.h"

#include "devicetools/commands/CContextHelper.h"
#include "devicetools/commands/WorkspaceConfigOps.h"
#include "devicetools/viewer/CShowDeviceConfigFileDlg.h"
#include "devicetools/viewer/ConfigCompareView.h"
#include "outside/basekit/QXDataSet.h"
#include "outside/basekit/QXFileSystem.h"
#include "outside/devicebridge/GuiDatasetCenter.h"
#include "outside/devicebridge/GuiLiveAccessCenter.h"
#include "outside/topoview/CTopologyBaseView.h"
#include "outside/topoview/MapUtil.h"
#include "platform/ui/MessageBox.h"

#include <QString>

#include <filesystem>

namespace {
// The error_code overload turns a failed lookup into false instead of an exception. A folder does
// not count as a file.
bool Exists(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}
} // namespace

DeviceConfigFileOpener::DeviceConfigFileOpener(const char* name, int type, MapOpContext* context)
    : m_name(name ? name : ""), m_type(type), m_context(context)
{
}

// The path can be filled in even when false is returned, so callers have to go by the result. The
// workspace is asked just when the map gave no path.
bool DeviceConfigFileOpener::GetConfigFilePath(std::string& path) const
{
    path.clear();
    if (m_name.empty())
        return false;
    if (m_context && m_context->view)
        path = MapUtil::GetMapConfigPathOfDevice(m_context->view->GetMapFilePath().GetFilePath(), m_name);
    if (path.empty()) {
        if (!WorkspaceConfigOps::GetNetwork() || !WorkspaceConfigOps::GetFileSystem())
            return false;
        path = WorkspaceConfigOps::GetWorkspaceConfigPath(m_name);
        if (path.empty())
            return false;
    }
    return Exists(path);
}

// True means that the file was found and handed to the viewer; the viewer's own result is not
// looked at, so a user who declines to open a large file still gets true here.
bool DeviceConfigFileOpener::ShowConfigFile(int row, const char* findText) const
{
    std::string path;
    if (!GetConfigFilePath(path)) {
        platform::MessageBox(CContextHelper::MainWindow(), QStringLiteral("The configuration file does not exist."));
        return false;
    }
    ShowDeviceConfigFile(m_name.c_str(), false, path, true, 0, m_context && m_context->view ? 1 : 0, row, findText);
    return true;
}

std::string DeviceConfigFileOpener::GetLiveConfigFilePath() const
{
    const std::string dataSet = GuiLiveAccessCenter::GetCurrentDataSetName();
    if (dataSet.empty())
        return {};
    QXDataSet sets(WorkspaceConfigOps::GetFileSystem());
    sets.SetDataSet(dataSet);
    return sets.GetLiveConfigFilePath2(m_name, 1);
}

bool DeviceConfigFileOpener::LiveConfigExists() const
{
    return Exists(GetLiveConfigFilePath());
}

// True has two meanings: the file was handed to the viewer, or its retrieval was requested. After
// a request nothing is opened here.
bool DeviceConfigFileOpener::ShowLiveConfigFile() const
{
    const std::string path = GetLiveConfigFilePath();
    if (Exists(path)) {
        ShowDeviceConfigFile(m_name.c_str(), false, path, true, 0, 0, 0, nullptr);
        return true;
    }
    if (platform::MessageBox(CContextHelper::MainWindow(),
                             QStringLiteral("The live configuration  was not retrieved yet.\nDo you want to retrieve it now?"),
                             {}, platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES)
        return false;
    GuiLiveAccessCenter::Instance()->RetrieveLiveConfig(m_name, m_type, 0, "");
    return true;
}

// isWorkspace is set before any return, because the caller needs it to tell an unknown device from
// a live file that is missing. Without a file system no data set counts as the workspace.
std::string DeviceConfigFileOpener::FileOfDataSet(const std::string& dataSet, bool& isWorkspace) const
{
    QXFileSystem* fs = WorkspaceConfigOps::GetFileSystem();
    isWorkspace = fs && QString::fromStdString(dataSet).compare(QString::fromStdString(fs->GetConfigRootFolder()),
                                                                Qt::CaseInsensitive) == 0;
    if (isWorkspace) {
        if (!WorkspaceConfigOps::IsKnownDevice(m_name))
            return {};
        return fs->GetConfigFileFolder() + WorkspaceConfigOps::GetConfigFileName(m_name);
    }
    QXDataSet sets(fs);
    sets.SetDataSet(dataSet);
    return sets.GetLiveConfigFilePath2(m_name, 1);
}

// Runs in a fixed order: pick two data sets, resolve both files, offer to retrieve what is
// missing, then compare. A false result covers a cancelled choice as well as a missing file.
bool DeviceConfigFileOpener::CompareDataSets(const char* dataSetHint) const
{
    QWidget* parent = CContextHelper::MainWindow();
    std::string first = dataSetHint ? dataSetHint : "*";
    std::string second;
    if (!GuiDatasetCenter::Instance()->PickTwoDataSets(parent, first, second, nullptr, 1))
        return false;
    bool firstIsWorkspace = false;
    bool secondIsWorkspace = false;
    const std::string left = FileOfDataSet(first, firstIsWorkspace);
    const std::string right = FileOfDataSet(second, secondIsWorkspace);
    // An empty path on the workspace side means the device is not known there, and retrieval could
    // not help, so this ends without a message.
    if ((firstIsWorkspace && left.empty()) || (secondIsWorkspace && right.empty()))
        return false;
    if (!Exists(left) || !Exists(right)) {
        if (!WorkspaceConfigOps::GetFileSystem()) {
            platform::MessageBox(parent, QStringLiteral("This configuration file does not exist."), {},
                                 platform::MB_ICONINFORMATION);
            return false;
        }
        if (platform::MessageBox(parent, QStringLiteral("This configuration file does not exist, do you want to retrieve it?"),
                                 {}, platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES)
            return false;
        // Existence is tested anew at every step, so a file that has arrived meanwhile is not
        // requested again. The workspace side is never requested, as its file does not come from a
        // data set.
        if (!Exists(right) && !secondIsWorkspace)
            GuiLiveAccessCenter::Instance()->RetrieveLiveConfig(m_name, m_type, 4, second);
        if (!Exists(left) && !firstIsWorkspace)
            GuiLiveAccessCenter::Instance()->RetrieveLiveConfig(m_name, m_type, 4, first);
        // The comparison goes on just when both files are on disk by now; otherwise the user has
        // to start it again later.
        if (!Exists(left) || !Exists(right))
            return false;
    }
    // The data set names serve as labels, since both files belong to the same device.
    return ConfigCompareView::Start(QString::fromStdString(left), QString::fromStdString(first),
                                    QString::fromStdString(right), QString::fromStdString(second), parent);
}
