#pragma once
// The centre of routing tables of devices. Not kept by this store: false.
#include "outside/devicebridge/CQXAdaptorBase.h"

#include <string>
#include <vector>

class QWidget;

class GuiRTCenter : public CQXAdaptorBase {
public:
    static GuiRTCenter* Instance();

    const char* GetDllKey() const override;

    virtual bool ShowRoutingTable(const std::string& device);
};
