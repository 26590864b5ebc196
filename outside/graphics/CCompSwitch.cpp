/*
 * Keeps a row of ports attached to a device symbol. Port rectangles follow from the switch's
 * rectangle and the number of ports, so adding a port or setting the rectangle lays the row out
 * again. Bounds and hit tests take in the symbol and its ports. Ports are saved by name alone,
 * since loading works out their places afresh.
 */
#include "outside/graphics/CCompSwitch.h"

#include <pugixml.hpp>

namespace graphics {

namespace {
constexpr int kPortEdge = 14;
constexpr int kPortGap = 2;
}

CCompSwitch::CCompSwitch(int deviceType, int symbolId) : CCompDevice(deviceType, symbolId) {}

CCompSwitch::~CCompSwitch() = default;

// The returned pointer outlives later additions, because the vector holds pointers and not the
// ports themselves; loading the switch again destroys the port. Names are not checked for
// duplicates, and FindPort returns the first match.
CCompSwitchPort* CCompSwitch::AddPort(const std::string& portName)
{
    auto port = std::make_unique<CCompSwitchPort>(portName);
    // GetSwitchName of the port finds its switch through this parent.
    port->SetParentComp(this);
    m_ports.push_back(std::move(port));
    LayoutPorts();
    return m_ports.back().get();
}

CCompSwitchPort* CCompSwitch::FindPort(const std::string& portName) const
{
    for (const auto& p : m_ports)
        if (p->GetPortName() == portName)
            return p.get();
    return nullptr;
}

CCompSwitchPort* CCompSwitch::HitTestPort(GPoint point, double zoom) const
{
    // Keeps the division below from a zero zoom. At zoom 2 a view point of 30 becomes 15 in map
    // units, where the port rectangles lie.
    if (zoom <= 0)
        return nullptr;
    const GPoint p{int(point.x / zoom), int(point.y / zoom)};
    for (const auto& port : m_ports)
        if (port->GetRect().Contains(p))
            return port.get();
    return nullptr;
}

void CCompSwitch::SetRect(const GRect& r)
{
    CCompDevice::SetRect(r);
    LayoutPorts();
}

GRect CCompSwitch::GetBounds() const
{
    GRect b = GetRect();
    for (const auto& p : m_ports)
        b = b.United(p->GetRect());
    return b;
}

bool CCompSwitch::HitTest(GPoint p, int tolerance) const
{
    if (CCompDevice::HitTest(p, tolerance))
        return true;
    for (const auto& port : m_ports)
        if (port->HitTest(p, tolerance))
            return true;
    return false;
}

void CCompSwitch::Offset(int dx, int dy)
{
    CCompDevice::Offset(dx, dy);
    for (auto& p : m_ports)
        p->Offset(dx, dy);
}

void CCompSwitch::LayoutPorts()
{
    // Ports sit in one row under the symbol, centred on it.
    const GRect r = GetRect();
    const int n = int(m_ports.size());
    // Three ports take 3 * 14 + 2 * 2 = 46 units, so the row starts 23 left of the centre. Gaps
    // are counted only between ports.
    const int rowWidth = n * kPortEdge + (n > 0 ? (n - 1) * kPortGap : 0);
    int x = r.Center().x - rowWidth / 2;
    for (auto& p : m_ports) {
        p->CCompBase::SetRect({x, r.bottom + kPortGap, x + kPortEdge, r.bottom + kPortGap + kPortEdge});
        x += kPortEdge + kPortGap;
    }
}

void CCompSwitch::SaveXml(pugi::xml_node& node) const
{
    CCompDevice::SaveXml(node);
    for (const auto& p : m_ports)
        node.append_child("port").append_attribute("name") = p->GetPortName().c_str();
}

void CCompSwitch::LoadXml(const pugi::xml_node& node)
{
    // Old ports go first, so loading into a switch already in use replaces its ports instead of
    // adding to them.
    m_ports.clear();
    CCompDevice::LoadXml(node);
    for (pugi::xml_node p : node.children("port"))
        AddPort(p.attribute("name").as_string());
    LayoutPorts();
}

} // namespace graphics
