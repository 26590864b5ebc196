#pragma once
// The centre of routing tables of devices. The base keeps no routing tables:
// false (0), and -1 from the compare. The program installs a creator whose
// object compares route tables with its analysis library; Instance() answers
// that object first.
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
    // Whether the tables come from the simulation rather than the devices;
    // and a device's table in the routing-table pane, from the simulation or
    // live (device, a filter text, the source name, a second text, the device
    // type, two reserved numbers). Not kept by this store: false.
    virtual bool IsSimulationMode() const;
    virtual bool ShowRoutingTableSimulated(const std::string& device, const std::string& filter,
                                           const std::string& source, const std::string& text, int type, int, int);
    virtual bool ShowRoutingTableLive(const std::string& device, const std::string& filter, const std::string& source,
                                      const std::string& text, int type, int, int);
    // The number of compared rows shown; -1 when nothing was compared.
    virtual int CompareRoutingTables(const std::string& name, int a, int b, int c, int d, bool flag);
};
