/*
 * Keeps a device symbol's icon size, marks and watched interfaces, and stores them in the map
 * file. The icon size and the rectangle are separate state: SetIconSize can change both, while
 * loading takes each from its own attributes. Optional marks are written only when set, so LoadXml
 * reads a missing one as off. The highlight is not saved.
 */
#include "outside/graphics/CCompDevice.h"

#include <pugixml.hpp>

#include <algorithm>

namespace graphics {

CCompDevice::CCompDevice(int deviceType, int symbolId) : CCompBase(KIND_DEVICE, deviceType), m_symbolId(symbolId) {}

void CCompDevice::SetIconSize(int sizeIndex, bool resize)
{
    if (sizeIndex < ICON_SMALL || sizeIndex > ICON_LARGE)
        sizeIndex = ICON_NORMAL;
    m_iconSize = sizeIndex;
    if (!resize)
        return;
    // The rectangle grows or shrinks about its centre: ICON_LARGE has edge 112, so half is 56 on
    // each side.
    const int half = IconEdgeForSize(sizeIndex) / 2;
    SetRect(RectAround(GetRect().Center(), half, half));
}

bool CCompDevice::AddMonitoredIf(const std::string& ifName)
{
    // Refusing empty names and duplicates keeps each interface in the list once, so
    // RemoveMonitoredIf needs to erase only one match.
    if (ifName.empty() || std::find(m_monitoredIfs.begin(), m_monitoredIfs.end(), ifName) != m_monitoredIfs.end())
        return false;
    m_monitoredIfs.push_back(ifName);
    return true;
}

bool CCompDevice::RemoveMonitoredIf(const std::string& ifName)
{
    auto it = std::find(m_monitoredIfs.begin(), m_monitoredIfs.end(), ifName);
    if (it == m_monitoredIfs.end())
        return false;
    m_monitoredIfs.erase(it);
    return true;
}

GRect CCompDevice::GetDetailArea(double zoom, bool narrow) const
{
    const GRect r = GetRect(zoom);
    // The shorter side sets the mark's size, with a minimum so it stays usable when zoomed out. An
    // 80 by 80 view rectangle gives 20, or 10 when narrow; at 8 by 8 the minimums of 6 and 3
    // apply.
    const int edge = std::max(narrow ? 3 : 6, std::min(r.Width(), r.Height()) / (narrow ? 8 : 4));
    return {r.right - edge, r.bottom - edge, r.right, r.bottom};
}

bool CCompDevice::HitTestDetailArea(GPoint point, double zoom, bool narrow) const
{
    if (!m_showDetail)
        return false;
    const GRect a = GetDetailArea(zoom, narrow);
    return point.x >= a.left && point.x <= a.right && point.y >= a.top && point.y <= a.bottom;
}

void CCompDevice::SaveXml(pugi::xml_node& node) const
{
    CCompBase::SaveXml(node);
    node.append_attribute("symbol") = m_symbolId;
    node.append_attribute("iconSize") = m_iconSize;
    if (m_objRefKind != 0)
        node.append_attribute("refKind") = m_objRefKind;
    if (!m_devNmgrId.empty())
        node.append_attribute("key") = m_devNmgrId.c_str();
    if (m_plusSign)
        node.append_attribute("plus") = 1;
    if (m_showDetail)
        node.append_attribute("detail") = 1;
    if (m_pathEnd)
        node.append_attribute("pathEnd") = m_pathEnd;
    // The flag decides, not the colour, because 0 is a valid colour. A colour set while the flag
    // is off is not saved.
    if (m_hasBackColor)
        node.append_attribute("back") = m_backColor;
    if (m_monitored)
        node.append_attribute("monitored") = 1;
    if (m_checkFailed)
        node.append_attribute("checkFailed") = 1;
    for (const std::string& i : m_monitoredIfs)
        node.append_child("monitorIf").append_attribute("name") = i.c_str();
}

void CCompDevice::LoadXml(const pugi::xml_node& node)
{
    CCompBase::LoadXml(node);
    m_symbolId = node.attribute("symbol").as_int();
    m_iconSize = node.attribute("iconSize").as_int(ICON_NORMAL);
    m_objRefKind = node.attribute("refKind").as_int();
    // An out-of-range size becomes normal, but the rectangle stays as the base class loaded it.
    if (m_iconSize < ICON_SMALL || m_iconSize > ICON_LARGE)
        m_iconSize = ICON_NORMAL;
    m_devNmgrId = node.attribute("key").as_string();
    m_plusSign = node.attribute("plus").as_int() != 0;
    m_showDetail = node.attribute("detail").as_int() != 0;
    m_pathEnd = node.attribute("pathEnd").as_int();
    // Tests whether the attribute exists, not its text, so back="0" still turns the background on.
    m_hasBackColor = !node.attribute("back").empty();
    m_backColor = node.attribute("back").as_uint();
    m_monitored = node.attribute("monitored").as_int() != 0;
    m_checkFailed = node.attribute("checkFailed").as_int() != 0;
    // Cleared first so that loading replaces the list; AddMonitoredIf then drops empty and
    // repeated names from the file.
    m_monitoredIfs.clear();
    for (pugi::xml_node n : node.children("monitorIf"))
        AddMonitoredIf(n.attribute("name").as_string());
}

} // namespace graphics
