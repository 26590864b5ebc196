/*
 * Keeps the pointer to the installed device tools and supplies the answers given while there are
 * none. Instance() chooses between the two on every call, so callers need no test of their own.
 * The base operations fall into two groups: some report through NotAvailable, the rest return at
 * once with false, 0 or nothing. None of them reads its arguments.
 */
#include "app/receiver/DeviceTools.h"

#include "platform/ui/MessageBox.h"

#include <QApplication>

#include <log4cpp/Category.hh>

namespace {
// Returns a reference to the pointer itself, so Instance() reads and Install() writes the same
// slot. Being a function-local static, it is ready at its first use, even from another file's
// static initialisation.
DeviceTools*& Installed()
{
    static DeviceTools* tools = nullptr;
    return tools;
}
} // namespace

// The choice is made afresh on each call, so an Install takes effect from the next call on. A
// reference kept across an Install would still lead to the earlier object.
DeviceTools& DeviceTools::Instance()
{
    static DeviceTools base;
    return Installed() ? *Installed() : base;
}

// Only the pointer is stored, and a previous one is overwritten without being deleted. The tools
// must outlive their use here, or Install(nullptr) must come before they are destroyed.
void DeviceTools::Install(DeviceTools* tools)
{
    Installed() = tools;
}

// The argument begins the sentence, so it needs a capital and no full stop: "Ping" gives "Ping is
// not available in this version." The log line is written before the box is shown.
void DeviceTools::NotAvailable(const char* what)
{
    const QString text = QStringLiteral("%1 is not available in this version.").arg(QString::fromUtf8(what));
    log4cpp::Category::getInstance("gui").info(text.toStdString());
    // activeWindow() is null when no window of the application is active; the box then gets no
    // parent.
    platform::MessageBox(QApplication::activeWindow(), text, QString(), platform::MB_OK | platform::MB_ICONINFORMATION);
}

void DeviceTools::ExecuteDeviceCommand(UINT, const char*, int, MapOpContext*) { NotAvailable("This device command"); }
void DeviceTools::LoadExternalTools(const char*, int) {}
void DeviceTools::LaunchExternalTool(UINT) { NotAvailable("The external tool"); }
bool DeviceTools::PingDevice(const char*, int)
{
    NotAvailable("Ping");
    return false;
}
// Silent, unlike PingDevice. QXContextHelperImp turns this 0 into false.
int DeviceTools::ProxyPingDevice(const char*, int) { return 0; }
int DeviceTools::PingAddress(const char*, int)
{
    NotAvailable("Ping");
    return 0;
}
bool DeviceTools::TracerouteDevice(const char*, int)
{
    NotAvailable("Traceroute");
    return false;
}
int DeviceTools::TracerouteFromDevice(const char*, int, const char*, const char*, int, const char*) { return 0; }
bool DeviceTools::CheckIpAddress(const char*) { return false; }
void DeviceTools::LiveAccessOp56() { NotAvailable("Live access to unknown devices"); }
int DeviceTools::LiveAccessOp22(int, int, int, int) { return 0; }
// Callers must test the result before using the window, as it is null here.
QWidget* DeviceTools::ShowTraceRouteResultDlg()
{
    NotAvailable("The traceroute results window");
    return nullptr;
}
void DeviceTools::ShowPathsBetweenPoints(const char*, const char*, QWidget*, DimeEntity*, bool) {}
bool DeviceTools::ShowRoutingPath(RoutingPath*, int) { return false; }
int DeviceTools::RunPathDiscovery(void*, int, int) { return 0; }
int DeviceTools::GuiPathOp8(LPARAM, LPARAM, LPARAM, LPARAM, LPARAM, bool) { return 0; }
int DeviceTools::GuiPathOp9(LPARAM, LPARAM, LPARAM) { return 0; }
void DeviceTools::ShowConfigFile(const char*, int, MapOpContext*) {}
void DeviceTools::ShowLiveConfigFile(const char*, int) {}
void DeviceTools::ShowDeviceConfigFile(const char*, bool, const char*, bool, int, int, int, const char*) {}
void DeviceTools::CompareDeviceConfigFiles(const char*, int, MapOpContext*, const char*) {}
int DeviceTools::RetrieveLiveConfig(const char*, int) { return 0; }
bool DeviceTools::RetrieveLiveConfigMode2(const char*, int) { return false; }
// The text is left untouched, so on false the caller's string still holds what it held before.
bool DeviceTools::OfferLiveConfigUpdate(const char*, int, std::string*) { return false; }
bool DeviceTools::ReplaceDeviceConfigFile(const char*, int, const char*, bool) { return false; }
bool DeviceTools::UpdateDeviceConfig(const char*, int, int) { return false; }
bool DeviceTools::DeleteDeviceConfig(const char*, int, int) { return false; }
void DeviceTools::AddConfigFile(LPARAM, LPARAM, LPARAM, LPARAM, LPARAM, LPARAM, LPARAM) {}
void DeviceTools::ReplaceConfigFilesFromFolder(const std::vector<DeviceListItem>*, const char*) {}
void DeviceTools::SetDeviceAccessInfo(const char*, int) {}
void DeviceTools::SnapshotCenterOp26AndSaveAccess(std::string*) {}
void DeviceTools::SnapshotCenterOp25AndSaveAccess(const std::vector<std::string>*) {}
int DeviceTools::SaveUnknownDeviceAccessInfo() { return 0; }
int DeviceTools::DatasetCenterOp26(LPARAM, LPARAM) { return 0; }
void DeviceTools::RTCenterOp24(const char*, LPARAM) {}
void DeviceTools::RTCenterOp5(const char*, LPARAM) {}
void DeviceTools::RTCenterOp7(const char*, LPARAM, void*) {}
int DeviceTools::RTCenterOp25(const char*, LPARAM, LPARAM, LPARAM, LPARAM) { return 0; }
int DeviceTools::CollaborationOp13(LPARAM, LPARAM) { return 0; }
void DeviceTools::NewInterfaceLiveCli(const char*, int, const std::string&) {}
// The given parent is not used: NotAvailable places its box over the active window.
void DeviceTools::ShowExternalToolsDlg(QWidget*) { NotAvailable("External tools"); }
void DeviceTools::ShowRtGridDlg(QWidget*) { NotAvailable("The device access tables"); }
void DeviceTools::ShowGenericDevicePage(QWidget*) { NotAvailable("Adding a device by hand"); }
