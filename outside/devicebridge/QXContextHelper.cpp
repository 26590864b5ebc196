/*
 * Supplies the do-nothing behaviour behind the device actions and the access point to them.
 * Instance passes a plain base object to ResolveAdaptor and returns the object it gets back, on
 * which callers then make virtual calls. The bodies below run for whatever a derived class does
 * not override: they keep no state, read none of their arguments and report that nothing was done.
 */
#include "outside/devicebridge/QXContextHelper.h"

// The base object is created once, on the first call, and lives until the program ends, so callers
// must not delete the result. ResolveAdaptor is asked again on each call; nothing is cached here.
QXContextHelper* QXContextHelper::Instance()
{
    static QXContextHelper base;
    return ResolveAdaptor(base);
}

const char* QXContextHelper::GetDllKey() const
{
    return "QXContextHelper";
}

// These are empty bodies and not pure virtuals because Instance needs a QXContextHelper object
// that can be created.
void QXContextHelper::AppendDeviceItems(QMenu*, int) {}
void QXContextHelper::AppendAddressItems(QMenu*) {}
void QXContextHelper::AppendLiveItems(QMenu*) {}
// False means here that the command was not dealt with. No argument is looked at, so an override
// has to do its own checks on names and pointers.
bool QXContextHelper::OnCommandContextMenuForDevice(UINT, const char*, int, MapOpContext*)
{
    return false;
}
bool QXContextHelper::OnAddressCommand(UINT, int, int, std::string)
{
    return false;
}
bool QXContextHelper::PingDevice(const char*, int)
{
    return false;
}
bool QXContextHelper::PingAddress(const char*, int)
{
    return false;
}
bool QXContextHelper::TracerouteDevice(const char*, int)
{
    return false;
}
bool QXContextHelper::TracerouteAddress(const char*, int)
{
    return false;
}
void QXContextHelper::ShowConfigFile(const char*, int, MapOpContext*) {}
bool QXContextHelper::ExecuteDeviceCommand(UINT, const char*, int, MapOpContext*)
{
    return false;
}
bool QXContextHelper::OnKelpathCommand(UINT, QXGuid2*) { return false; }
bool QXContextHelper::ProxyPingDevice(const char*, int) { return false; }
void QXContextHelper::ShowLiveConfigFile(const char*, int) {}
bool QXContextHelper::RetrieveLiveConfig(const char*, int) { return false; }
bool QXContextHelper::RetrieveLiveConfigMode2(const char*, int) { return false; }
void QXContextHelper::CompareDeviceConfigFiles(const char*, int, MapOpContext*) {}
void QXContextHelper::SetDeviceAccessInfo(const char*, int) {}
bool QXContextHelper::UpdateDeviceConfig(const char*, int, int) { return false; }
bool QXContextHelper::DeleteDeviceConfig(const char*, int, int) { return false; }
// The string behind the pointer is left as it was, so a caller must not expect text in it after
// false.
bool QXContextHelper::OfferLiveConfigUpdate(const char*, int, std::string*) { return false; }
bool QXContextHelper::ReplaceDeviceConfigFile(const char*, int, const char*, bool) { return false; }
void QXContextHelper::LiveAccessOp56() {}
// The base answers false for any text, even a well-formed address, so its false says nothing about
// the text itself.
bool QXContextHelper::CheckIpAddress(const char*) { return false; }
void QXContextHelper::LoadExternalTools(const char*, int) {}
void QXContextHelper::LaunchExternalTool(UINT) {}
void QXContextHelper::ShowPathsBetweenPoints(const char*, const char*, QWidget*, void*, bool) {}
// The three calls with LPARAM values answer 0, the integer counterpart of false above.
int QXContextHelper::DatasetCenterOp26(LPARAM, LPARAM, LPARAM) { return 0; }
int QXContextHelper::GuiPathOp8(LPARAM, LPARAM, LPARAM, LPARAM, LPARAM) { return 0; }
int QXContextHelper::GuiPathOp9(LPARAM, LPARAM, LPARAM) { return 0; }
