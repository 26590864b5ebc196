#pragma once
// A switch symbol with its ports laid out in a row below the icon. The switch
// owns its ports; they move with it.
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CCompSwitchPort.h"

#include <vector>

namespace graphics {

class CCompSwitch : public CCompDevice {
public:
    explicit CCompSwitch(int deviceType = TYPE_SWITCH, int symbolId = 0);
    ~CCompSwitch() override;

    CCompSwitchPort* AddPort(const std::string& portName);
    std::size_t GetPortCount() const { return m_ports.size(); }
    CCompSwitchPort* GetPort(std::size_t i) const { return i < m_ports.size() ? m_ports[i].get() : nullptr; }
    CCompSwitchPort* FindPort(const std::string& portName) const;
    // Point in view coordinates at the zoom; the port under it or null.
    CCompSwitchPort* HitTestPort(GPoint point, double zoom) const;

    void SetRect(const GRect& r) override;
    GRect GetBounds() const override;
    bool HitTest(GPoint p, int tolerance) const override;
    void Offset(int dx, int dy) override;

    const char* TagName() const override { return "switch"; }
    void SaveXml(pugi::xml_node& node) const override;
    void LoadXml(const pugi::xml_node& node) override;

private:
    void LayoutPorts();
    std::vector<std::unique_ptr<CCompSwitchPort>> m_ports;
};

} // namespace graphics
