/*
 * Carries out device tool requests, for the most part by forwarding them to CContextHelper. On the
 * way it adapts arguments and results: null C strings become empty ones, LPARAM numbers are
 * narrowed to int, lists and strings given by pointer are tested before use, and several bool
 * results become 1 or 0. The trace route window, the configuration viewer and three modal dialogs
 * are handled here directly. The one shared instance is made on first use, and the only thing
 * remembered between calls is the trace route window.
 */
#include "app/receiver/ContextHelperTools.h"

#include "app/IShellFrame.h"
#include "devicetools/commands/CContextHelper.h"
#include "mapview/dialogs/CTraceRouteResultDlg.h"
#include "platform/ui/MainFrameBase.h"
#include "devicetools/grid/CRtGridDlg.h"
#include "devicetools/page/CGenericDevicePage.h"
#include "devicetools/tools/CExternalToolsDlg.h"
#include "netlattice/Netlattice.h"
#include "devicetools/viewer/CShowFileContentDlg.h"
#include "outside/devicebridge/GuiDeviceCenter.h"
#include "platform/ui/MessageBox.h"

#include <QPointer>

namespace {
// The replacement is a literal, so it stays valid however long it is kept. After this step a
// missing text and an empty one look the same to the helper.
const char* Safe(const char* text)
{
    return text ? text : "";
}

// Meant for numbers only: where LPARAM has 64 bits the upper half is dropped, so pointers must be
// cast as AddConfigFile does.
int Int(LPARAM value)
{
    return static_cast<int>(value);
}
} // namespace

ContextHelperTools& ContextHelperTools::Instance()
{
    static ContextHelperTools tools;
    return tools;
}

void ContextHelperTools::ExecuteDeviceCommand(UINT command, const char* name, int type, MapOpContext* context)
{
    CContextHelper::ExecuteDeviceCommand(command, Safe(name), type, context);
}
void ContextHelperTools::LoadExternalTools(const char* name, int type) { CContextHelper::LoadExternalTools(Safe(name), type); }
void ContextHelperTools::LaunchExternalTool(UINT command) { CContextHelper::LaunchExternalTool(command); }
bool ContextHelperTools::PingDevice(const char* name, int type) { return CContextHelper::PingDevice(Safe(name), type); }
int ContextHelperTools::ProxyPingDevice(const char* name, int type)
{
    return CContextHelper::ProxyPingDevice(Safe(name), type) ? 1 : 0;
}
int ContextHelperTools::PingAddress(const char* address, int type)
{
    return CContextHelper::PingAddress(Safe(address), type) ? 1 : 0;
}
// One window serves every trace: each call empties it and brings it to the front, so earlier
// output is lost. The caller gets a pointer it does not own.
QWidget* ContextHelperTools::ShowTraceRouteResultDlg()
{
    // Made on first use; it goes with the main window and is made again after.
    static QPointer<CTraceRouteResultDlg> dialog;
    // QPointer turns null when the dialog is destroyed, so this one test covers both the first use
    // and a window deleted since.
    if (!dialog) {
        IShellFrame* shell = GetMainShell();
        dialog = new CTraceRouteResultDlg(shell ? shell->GetFrame() : nullptr);
        // With no shell there is no parent to delete the dialog, so closing it has to do that.
        if (!shell)
            dialog->setAttribute(Qt::WA_DeleteOnClose);
    }
    dialog->SetResultText({});
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}
bool ContextHelperTools::TracerouteDevice(const char* name, int type)
{
    return CContextHelper::TracerouteDevice(Safe(name), type);
}
int ContextHelperTools::TracerouteFromDevice(const char* name, int type, const char* a, const char* b, int value,
                                             const char* c)
{
    return CContextHelper::TracerouteFromDevice(Safe(name), type, Safe(a), Safe(b), value, Safe(c));
}
bool ContextHelperTools::CheckIpAddress(const char* text) { return CContextHelper::CheckIpAddress(Safe(text)); }
void ContextHelperTools::LiveAccessOp56() { CContextHelper::LiveAccessOp56(); }
int ContextHelperTools::LiveAccessOp22(int a, int b, int c, int d) { return CContextHelper::LiveAccessOp22(a, b, c, d); }
void ContextHelperTools::ShowPathsBetweenPoints(const char* source, const char* destination, QWidget* parent,
                                                DimeEntity* entity, bool askMaximum)
{
    CContextHelper::ShowPathsBetweenPoints(Safe(source), Safe(destination), parent, entity, askMaximum);
}
// Any nonzero flag counts as true.
bool ContextHelperTools::ShowRoutingPath(RoutingPath* path, int flag) { return CContextHelper::ShowRoutingPath(path, flag != 0); }
int ContextHelperTools::RunPathDiscovery(void* discovery, int a, int b) { return CContextHelper::RunPathDiscovery(discovery, a, b); }
int ContextHelperTools::GuiPathOp8(LPARAM a, LPARAM b, LPARAM c, LPARAM d, LPARAM e, bool f)
{
    return CContextHelper::GuiPathOp8(Int(a), Int(b), Int(c), Int(d), Int(e), f ? 1 : 0);
}
int ContextHelperTools::GuiPathOp9(LPARAM a, LPARAM b, LPARAM c) { return CContextHelper::GuiPathOp9(Int(a), Int(b), Int(c)); }
void ContextHelperTools::ShowConfigFile(const char* name, int type, MapOpContext* context)
{
    CContextHelper::ShowConfigFile(Safe(name), type, context);
}
void ContextHelperTools::ShowLiveConfigFile(const char* name, int type) { CContextHelper::ShowLiveConfigFile(Safe(name), type); }

// Only modal, path and readOnly have an effect; the device name and the other unnamed arguments
// are accepted and ignored. A null or empty path shows nothing.
void ContextHelperTools::ShowDeviceConfigFile(const char*, bool modal, const char* path, bool readOnly, int, int, int,
                                              const char*)
{
    if (!path || !*path)
        return;
    const QString file = QString::fromUtf8(path);
    if (!modal) {
        // One modeless viewer per file: a second request brings it forward.
        if (CShowFileContentDlg* open = CShowFileContentDlg::FindModalessDlg(file)) {
            // The window found keeps the edit mode it was opened with; readOnly is applied only to
            // a new viewer.
            open->raise();
            open->activateWindow();
            return;
        }
        auto* viewer = new CShowFileContentDlg(CContextHelper::MainWindow());
        viewer->MakeModeless();
        viewer->SetEditable(!readOnly);
        // A viewer that cannot take the file is never shown, so no user could close it. It is
        // deleted once control is back in the event loop.
        if (!viewer->SetFullPath(file)) {
            viewer->deleteLater();
            return;
        }
        viewer->show();
        return;
    }
    // The modal viewer can live on the stack because DoModal returns only after it is closed. If
    // the file cannot be set, it goes away unshown.
    CShowFileContentDlg viewer(CContextHelper::MainWindow());
    viewer.SetEditable(!readOnly);
    if (viewer.SetFullPath(file))
        platform::DoModal(viewer);
}

void ContextHelperTools::CompareDeviceConfigFiles(const char* name, int type, MapOpContext* context, const char* hint)
{
    // The hint is passed on as it is, without Safe, so the helper can still tell a null hint from
    // an empty one.
    CContextHelper::CompareDeviceConfigFiles(Safe(name), type, context, hint);
}
int ContextHelperTools::RetrieveLiveConfig(const char* name, int type)
{
    return CContextHelper::RetrieveLiveConfig(Safe(name), type) ? 1 : 0;
}
bool ContextHelperTools::RetrieveLiveConfigMode2(const char* name, int type)
{
    return CContextHelper::RetrieveLiveConfigMode2(Safe(name), type);
}
bool ContextHelperTools::OfferLiveConfigUpdate(const char* name, int type, std::string* text)
{
    return CContextHelper::OfferLiveConfigUpdate(Safe(name), type, text);
}
bool ContextHelperTools::ReplaceDeviceConfigFile(const char* name, int type, const char* newPath, bool confirm)
{
    return CContextHelper::ReplaceDeviceConfigFile(Safe(name), type, Safe(newPath), confirm);
}
bool ContextHelperTools::UpdateDeviceConfig(const char* name, int type, int)
{
    return CContextHelper::UpdateDeviceConfig(Safe(name), type);
}
// Any nonzero value becomes true for the helper, and its nonzero result becomes true for the
// caller.
bool ContextHelperTools::DeleteDeviceConfig(const char* name, int type, int value)
{
    return CContextHelper::DeleteDeviceConfig(Safe(name), type, value != 0) != 0;
}
// The order of the arguments is the whole contract: three text pointers, one number, two pointers
// to int, and a last one that is ignored. None is tested here, so null pointers reach the helper
// as null.
void ContextHelperTools::AddConfigFile(LPARAM a, LPARAM b, LPARAM c, LPARAM d, LPARAM e, LPARAM f, LPARAM)
{
    CContextHelper::AddConfigFile(reinterpret_cast<const char*>(a), reinterpret_cast<const char*>(b),
                                  reinterpret_cast<const char*>(c), Int(d), reinterpret_cast<int*>(e),
                                  reinterpret_cast<int*>(f));
}
void ContextHelperTools::ReplaceConfigFilesFromFolder(const std::vector<DeviceListItem>* devices, const char* folder)
{
    // No list means no call at all, while a missing folder is passed on as an empty text.
    if (devices)
        CContextHelper::ReplaceConfigFilesFromFolder(*devices, Safe(folder));
}
void ContextHelperTools::SetDeviceAccessInfo(const char* name, int type) { CContextHelper::SetDeviceAccessInfo(Safe(name), type); }
void ContextHelperTools::SnapshotCenterOp26AndSaveAccess(std::string* name)
{
    // The helper is given the string itself and not a pointer, so null must be stopped here.
    if (name)
        CContextHelper::SnapshotCenterOp26AndSaveAccess(*name);
}
void ContextHelperTools::SnapshotCenterOp25AndSaveAccess(const std::vector<std::string>* devices)
{
    if (devices)
        CContextHelper::SnapshotCenterOp25AndSaveAccess(*devices);
}
int ContextHelperTools::SaveUnknownDeviceAccessInfo()
{
    CContextHelper::SaveUnknownDeviceAccessInfo();
    // The answer is fixed; it tells the caller that the call was made, not what came of it.
    return 1;
}
int ContextHelperTools::DatasetCenterOp26(LPARAM a, LPARAM b) { return CContextHelper::DatasetCenterOp26(Int(a), Int(b)); }
void ContextHelperTools::RTCenterOp24(const char* name, LPARAM value) { CContextHelper::RTCenterOp24(Safe(name), Int(value)); }
void ContextHelperTools::RTCenterOp5(const char* name, LPARAM value) { CContextHelper::RTCenterOp5(Safe(name), Int(value)); }
void ContextHelperTools::RTCenterOp7(const char* name, LPARAM value, void* node)
{
    // Nothing checks this cast: the void pointer must have been made from a docbase::Node pointer,
    // since one made from another type would not be adjusted.
    CContextHelper::RTCenterOp7(Safe(name), Int(value), static_cast<docbase::Node*>(node));
}
int ContextHelperTools::RTCenterOp25(const char* name, LPARAM a, LPARAM b, LPARAM c, LPARAM d)
{
    return CContextHelper::RTCenterOp25(Safe(name), Int(a), Int(b), Int(c), Int(d));
}
int ContextHelperTools::CollaborationOp13(LPARAM a, LPARAM b) { return CContextHelper::CollaborationOp13(Int(a), Int(b)); }
void ContextHelperTools::NewInterfaceLiveCli(const char* name, int value, const std::string& text)
{
    // The characters belong to the caller's string and are lent only for the length of this call.
    CContextHelper::NewInterfaceLiveCli(Safe(name), value, text.c_str());
}
// Returns only when the dialog is closed, so the caller waits that long. A null parent is allowed
// and gives a window of its own.
void ContextHelperTools::ShowRtGridDlg(QWidget* parent)
{
    CRtGridDlg dialog(Netlattice::Instance(), parent);
    platform::DoModal(dialog);
}

void ContextHelperTools::ShowGenericDevicePage(QWidget* parent)
{
    CGenericDevicePage page(parent);
    platform::DoModal(page);
}

void ContextHelperTools::ShowExternalToolsDlg(QWidget* parent)
{
    // Made anew for each request and destroyed on return, so nothing in the dialog object itself
    // carries over to the next opening.
    CExternalToolsDlg dialog(parent);
    platform::DoModal(dialog);
}
