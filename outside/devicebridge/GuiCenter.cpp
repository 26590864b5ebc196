/*
 * Supplies the fallback answers used until the program installs its own adaptor, and the checks
 * that tell whether the open workspace has anything to work on. The window operations here are
 * mostly empty or answer false, null or an empty value. The checks ask QXRoot for the current
 * network or baseline and pass their verdict through Tell, which may also inform the user.
 */
#include "outside/devicebridge/GuiCenter.h"

#include "outside/devicebridge/QXRoot.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/worksetstore/CNetworkBase.h"
#include "platform/ui/MessageBox.h"

#include <QString>

GuiCenter* GuiCenter::Instance()
{
    // The static fallback lives until the program ends; ResolveAdaptor decides on each call
    // whether it or an installed object answers, so callers should not keep the pointer from
    // before the installation.
    static GuiCenter base;
    return ResolveAdaptor(base);
}

const char* GuiCenter::GetDllKey() const
{
    return "GuiCenter";
}

void GuiCenter::RefreshObjectBrowser() {}
void GuiCenter::SetMonitorTimer(int) {}
platform::View* GuiCenter::GetActiveView(bool)
{
    return nullptr;
}
std::string GuiCenter::GetMapConfigPathOfDevice(const std::string&)
{
    return std::string();
}
QXGuid2 GuiCenter::GetActiveMapGuid()
{
    return QXGuid2(-1);
}
CTopologyBaseView* GuiCenter::FindMapViewByGuid(QXGuid2)
{
    return nullptr;
}
bool GuiCenter::AddAutoBuildDevices()
{
    return false;
}

void GuiCenter::PopupAPInformationDlg(QWidget* parent, const std::string& title, const std::string& text)
{
    platform::MessageBox(parent, QString::fromStdString(text), QString::fromStdString(title),
                         platform::MB_OK | platform::MB_ICONINFORMATION);
}

namespace {

// No network, no device information and an empty device list all count the same, so callers need
// no null checks of their own.
bool NoDevices()
{
    CNetworkBase* network = QXRoot::Instance()->GetCurrentNetwork();
    return !network || !network->GetGNI() || network->GetGNI()->getDevices(0, 0).empty();
}

// Returns the verdict unchanged, so a check can end with it. The message appears only when the
// result is empty and the caller wants it shown.
bool Tell(bool empty, bool showMessage, const char* text)
{
    if (empty && showMessage)
        platform::MessageBox(nullptr, QString::fromUtf8(text), QString(), platform::MB_OK | platform::MB_ICONINFORMATION);
    return empty;
}

} // namespace

bool GuiCenter::JudgeL2TopologyEmpty(bool showMessage)
{
    // Starts as empty, so a missing workspace gives true; a single switch among the devices turns
    // it to false.
    bool empty = true;
    if (CNetworkBase* network = QXRoot::Instance()->GetCurrentNetwork()) {
        for (ConfDeviceInfo* d : network->GetGNI()->getDevices(0, 0))
            if (d->isSwitchInfo())
                empty = false;
    }
    return Tell(empty, showMessage, "The workspace holds no layer-2 devices.");
}

bool GuiCenter::JudgeWorkspaceEmpty(bool showMessage)
{
    return Tell(NoDevices(), showMessage, "The workspace holds no devices.");
}

bool GuiCenter::JudgeNetSettingEmpty(bool showMessage)
{
    return Tell(NoDevices(), showMessage, "The workspace holds no network settings.");
}

bool GuiCenter::JudgeDataSetEmpty(const std::string&, const std::vector<int>&, bool showMessage, bool)
{
    // Live data sets are not kept by this workspace store: every one is empty.
    return Tell(true, showMessage, "The data set is empty.");
}

bool GuiCenter::HasActiveInstantMonitor()
{
    return false;
}

void GuiCenter::RefreshMplsCloud() {}

// True only when no workspace is open. An open workspace without devices gives false here but true
// in JudgeWorkspaceEmpty.
bool GuiCenter::CurrWorkspaceIsNull()
{
    return QXRoot::Instance()->GetCurrentBaseline() == nullptr;
}

bool GuiCenter::AddDevicesToMap(const std::map<std::string, int>&, bool)
{
    return false;
}
void GuiCenter::ShowDeviceConfigFile(const char*, int, int, const char*) {}
void GuiCenter::AddUnknownDeviceOnLan(const std::string&, QPoint&) {}
bool GuiCenter::StopSearch()
{
    return false;
}
bool GuiCenter::RefreshValidateMap(CTopologyBaseView*, bool)
{
    return false;
}
// Unlike the window operations around it, this fallback can answer true: any path that is not null
// is accepted, even an empty one.
bool GuiCenter::IsRecentFileCandidate(const char* path)
{
    return path != nullptr;
}
bool GuiCenter::ShowValidateMap(CTopologyBaseView*, bool)
{
    return false;
}
bool GuiCenter::IsValidatePaneOpen()
{
    return false;
}
void GuiCenter::SetValidateLockState(bool) {}
void GuiCenter::CloseValidatePane() {}
