#pragma once
// The centre of routing tables of devices. Not kept by this store: false (0).
// Instance() answers an installed creator's object first.
#include "outside/devicebridge/CQXAdaptorBase.h"

#include <string>
#include <vector>

class QWidget;
class QXFileSystem;

class GuiRTCenter : public CQXAdaptorBase {
public:
    static GuiRTCenter* Instance();

    const char* GetDllKey() const override;

    virtual bool ShowRoutingTable(const std::string& device);
    virtual void ShowLiveRoutingTable(const std::string& name, int value);
    virtual void ShowRoutingTableOfNode(QXFileSystem* network, QXFileSystem* node, const std::string& name, int value);
    virtual void ShowSimulatedRoutingTable(const std::string& name, int value);
    virtual int CompareRoutingTables(const std::string& name, int a, int b, int c, int d, bool flag);
};
