#pragma once
// The centre of ping, traceroute and the live command line. Live access is not offered by this
// build: the operations answer false and reach no device.
#include "outside/devicebridge/CQXAdaptorBase.h"

#include <string>
#include <vector>

class QWidget;

class GuiLiveAccessCenter : public CQXAdaptorBase {
public:
    static GuiLiveAccessCenter* Instance();

    const char* GetDllKey() const override;

    virtual bool OpenLiveCliOnAddress(const std::string& device, int mode, const std::string& address);
    virtual bool TracerouteToAddress(const std::string& address, int type, QWidget* parent);
};
