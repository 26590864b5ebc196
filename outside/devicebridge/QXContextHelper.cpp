#include "outside/devicebridge/QXContextHelper.h"

QXContextHelper* QXContextHelper::Instance()
{
    static QXContextHelper base;
    return ResolveAdaptor(base);
}

const char* QXContextHelper::GetDllKey() const
{
    return "QXContextHelper";
}

void QXContextHelper::AppendDeviceItems(QMenu*, int) {}
void QXContextHelper::AppendAddressItems(QMenu*) {}
void QXContextHelper::AppendLiveItems(QMenu*) {}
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
