#pragma once
// The centre of layer-2 tables and maps. No layer-2 tables are kept by this store: each operation
// says so to the user and answers false. Instance() answers an installed creator's object first.
#include "outside/devicebridge/CQXAdaptorBase.h"

#include <string>
#include <vector>

class QWidget;

class GuiL2MapCenter : public CQXAdaptorBase {
public:
    static GuiL2MapCenter* Instance();

    const char* GetDllKey() const override;

    virtual bool ShowL2Table(const std::string& device);
    // The device's ARP, MAC or CDP table in the pane of that id (283, 282,
    // 551). Not kept by this store: false.
    virtual bool ShowDeviceTable(const std::string& device, int type, int paneId, int reserved);

    // The device commands of layer-2 maps, each for one device.
    virtual bool DiscoverL2Topology(const std::string& name, int type);
    virtual bool DiscoverCdpNeighbor(const std::string& name, int type);
    virtual bool PortMapperInDataSet(const std::string& name, int type, const std::string& dataSet, int mode);
    virtual bool ImportPortMap(const std::string& name, int type);
    virtual bool ExportPortMap(const std::string& name, int type);
    virtual bool EditSwitch(const std::string& name, int type);
    virtual bool OneIpMapper(const std::string& name, int type);
    virtual bool AddSwitchToLan(const std::string& name, int type);
    virtual bool ViewLanOneIpTable(const std::string& name, int type);
    virtual bool AddLanToSwitch(const std::string& name, int type);
    virtual bool SwitchPortMapper(const std::string& name, int type);
};
