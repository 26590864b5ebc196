/*
 * Builds the address and live-access menus for the feature libraries and passes their device
 * requests on. Install records the main frame and sets Create as the creator of the adaptor, which
 * leads to the single object here. From there most calls go to whichever DeviceTools is installed
 * at that moment, with int results reduced to bool. Traceroute to an address goes to
 * GuiLiveAccessCenter instead, and the kelpath pane command goes to the main frame.
 */
#include "app/receiver/QXContextHelperImp.h"

#include "app/CMainFrame.h"
#include "app/receiver/DeviceTools.h"
#include "facetpack/ResourceIds.h"
#include "outside/devicebridge/GuiLiveAccessCenter.h"
#include "platform/ui/ActionTable.h"

#include <QAction>
#include <QMenu>

namespace {
// Without a menu nothing is added. The menu owns the new action, and the command id attached to it
// is what identifies the choice later, so the text can change freely.
void Append(QMenu* menu, UINT id, const char* text)
{
    if (!menu)
        return;
    QAction* action = menu->addAction(QString::fromUtf8(text));
    platform::SetActionCommandId(action, id);
}
} // namespace

QXContextHelperImp* QXContextHelperImp::Instance()
{
    static QXContextHelperImp helper;
    return &helper;
}

// The frame is kept as a plain pointer, not owned. Install(nullptr) clears both the frame and the
// creator, and should come before the frame is destroyed.
void QXContextHelperImp::Install(CMainFrame* frame)
{
    // Set before the creator, so an object obtained through Create already has its frame.
    Instance()->m_frame = frame;
    QXContextHelper::Instance()->SetCreator(frame ? &QXContextHelperImp::Create : nullptr);
}

void QXContextHelperImp::AppendDeviceItems(QMenu*, int)
{
    // The map's device items are the map view's own menu.
}

// The three ids are the ones OnAddressCommand tests; a new item here needs a branch there too.
void QXContextHelperImp::AppendAddressItems(QMenu* menu)
{
    Append(menu, ID_NEW_INTERFACE_LIVECLI, "Telnet/SSH");
    Append(menu, ID_NEW_PING_LIVECLI, "Ping");
    Append(menu, ID_NEW_TRACE_LIVECLI, "Traceroute");
}

// OnAddressCommand has no branch for these ids, so their choice has to be handled elsewhere.
void QXContextHelperImp::AppendLiveItems(QMenu* menu)
{
    Append(menu, ID_PING_DEVICE, "Ping...");
    Append(menu, ID_TRACEROUTE_DEVICE, "Traceroute...");
    Append(menu, ID_TELNET_DEVICE, "Telnet...");
}

// The address is a copy held by this call, so the pointer from c_str() is valid only until the
// return. A tool that needs the text later must copy it.
bool QXContextHelperImp::OnAddressCommand(UINT command, int, int, std::string address)
{
    if (command == ID_NEW_PING_LIVECLI) {
        // The ping's result is dropped: true says that the command was taken, not that the address
        // answered.
        DeviceTools::Instance().PingAddress(address.c_str(), 1000);
        return true;
    }
    if (command == ID_NEW_TRACE_LIVECLI) {
        // This doesn't pass through DeviceTools, so it doesn't depend on any tools being
        // installed.
        GuiLiveAccessCenter::Instance()->TracerouteToAddress(address, 1000, m_frame);
        return true;
    }
    if (command == ID_NEW_INTERFACE_LIVECLI)
        DeviceTools::Instance().NewInterfaceLiveCli(address.c_str(), 0, std::string());
    return false;
}

bool QXContextHelperImp::OnKelpathCommand(UINT command, QXGuid2*)
{
    // Without a frame there is nothing to route the command to, and the answer is false.
    if (command == ID_VIEW_KELPATH_PANE && m_frame) {
        m_frame->RouteFrameCommand(ID_VIEW_KELPATH_PANE);
        return true;
    }
    // Paths of the workspace are not kept as nodes by this store: 33078 finds none.
    return false;
}

bool QXContextHelperImp::PingDevice(const char* n, int t) { return DeviceTools::Instance().PingDevice(n, t); }
// Any non-zero result becomes true: 1 and -1 both do, 0 alone gives false.
bool QXContextHelperImp::ProxyPingDevice(const char* n, int t) { return DeviceTools::Instance().ProxyPingDevice(n, t) != 0; }
bool QXContextHelperImp::PingAddress(const char* a, int t) { return DeviceTools::Instance().PingAddress(a, t) != 0; }
bool QXContextHelperImp::TracerouteDevice(const char* n, int t) { return DeviceTools::Instance().TracerouteDevice(n, t); }
bool QXContextHelperImp::TracerouteAddress(const char* a, int t)
{
    // A null address becomes an empty text, because a std::string must not be built from a null
    // pointer.
    return GuiLiveAccessCenter::Instance()->TracerouteToAddress(a ? a : "", t, m_frame);
}
void QXContextHelperImp::ShowConfigFile(const char* n, int t, MapOpContext* c) { DeviceTools::Instance().ShowConfigFile(n, t, c); }
void QXContextHelperImp::ShowLiveConfigFile(const char* n, int t) { DeviceTools::Instance().ShowLiveConfigFile(n, t); }
bool QXContextHelperImp::RetrieveLiveConfig(const char* n, int t) { return DeviceTools::Instance().RetrieveLiveConfig(n, t) != 0; }
bool QXContextHelperImp::RetrieveLiveConfigMode2(const char* n, int t)
{
    // The tool's own answer is not passed on; true says only that the request was handed over.
    DeviceTools::Instance().RetrieveLiveConfigMode2(n, t);
    return true;
}
void QXContextHelperImp::CompareDeviceConfigFiles(const char* n, int t, MapOpContext* c)
{
    // This interface has no hint parameter, so the tools get null for it.
    DeviceTools::Instance().CompareDeviceConfigFiles(n, t, c, nullptr);
}
void QXContextHelperImp::SetDeviceAccessInfo(const char* n, int t) { DeviceTools::Instance().SetDeviceAccessInfo(n, t); }
bool QXContextHelperImp::UpdateDeviceConfig(const char* n, int t, int v) { return DeviceTools::Instance().UpdateDeviceConfig(n, t, v); }
bool QXContextHelperImp::DeleteDeviceConfig(const char* n, int t, int v) { return DeviceTools::Instance().DeleteDeviceConfig(n, t, v); }
bool QXContextHelperImp::OfferLiveConfigUpdate(const char* n, int t, std::string* s)
{
    return DeviceTools::Instance().OfferLiveConfigUpdate(n, t, s);
}
bool QXContextHelperImp::ReplaceDeviceConfigFile(const char* n, int t, const char* p, bool c)
{
    return DeviceTools::Instance().ReplaceDeviceConfigFile(n, t, p, c);
}
bool QXContextHelperImp::ExecuteDeviceCommand(UINT id, const char* n, int t, MapOpContext* c)
{
    // The operation returns nothing, so true is no sign of success; it comes back even when the
    // base tools have only reported the command as unavailable.
    DeviceTools::Instance().ExecuteDeviceCommand(id, n, t, c);
    return true;
}
void QXContextHelperImp::LiveAccessOp56() { DeviceTools::Instance().LiveAccessOp56(); }
bool QXContextHelperImp::CheckIpAddress(const char* text) { return DeviceTools::Instance().CheckIpAddress(text); }
void QXContextHelperImp::LoadExternalTools(const char* n, int t) { DeviceTools::Instance().LoadExternalTools(n, t); }
void QXContextHelperImp::LaunchExternalTool(UINT id) { DeviceTools::Instance().LaunchExternalTool(id); }
void QXContextHelperImp::ShowPathsBetweenPoints(const char* s, const char* d, QWidget* p, void* e, bool m)
{
    // The cast is unchecked. The void* must have been made from a DimeEntity*; one made from a
    // derived class pointer could have a different address.
    DeviceTools::Instance().ShowPathsBetweenPoints(s, d, p, static_cast<DimeEntity*>(e), m);
}
// The third argument is dropped, as the tools' operation takes two.
int QXContextHelperImp::DatasetCenterOp26(LPARAM a, LPARAM b, LPARAM)
{
    return DeviceTools::Instance().DatasetCenterOp26(a, b);
}
int QXContextHelperImp::GuiPathOp8(LPARAM a, LPARAM b, LPARAM c, LPARAM d, LPARAM e)
{
    // The tools take a sixth argument that this interface lacks; it is fixed to true here.
    return DeviceTools::Instance().GuiPathOp8(a, b, c, d, e, true);
}
int QXContextHelperImp::GuiPathOp9(LPARAM a, LPARAM b, LPARAM c) { return DeviceTools::Instance().GuiPathOp9(a, b, c); }
