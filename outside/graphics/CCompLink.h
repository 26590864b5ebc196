#pragma once
// A link between two components (kind 3, type 59): its ends by component id,
// optional port names, the polyline (first and last point follow the ends,
// kept by the map), colour, width, line style and arrows.
#include "outside/graphics/CCompBase.h"

#include <vector>

namespace graphics {

class CCompLink : public CCompBase {
public:
    CCompLink();

    CompId GetFromId() const { return m_from; }
    CompId GetToId() const { return m_to; }
    void SetEnds(CompId from, CompId to) { m_from = from; m_to = to; }
    bool Touches(CompId id) const { return id != 0 && (m_from == id || m_to == id); }
    const std::string& GetFromPort() const { return m_fromPort; }
    const std::string& GetToPort() const { return m_toPort; }
    void SetPorts(const std::string& from, const std::string& to) { m_fromPort = from; m_toPort = to; }
    // Workspace key of an end device (0 the start, 1 the end), kept by the map.
    const std::string& GetDevName(int end) const { return end == 0 ? m_fromName : m_toName; }
    void SetDevNames(const std::string& from, const std::string& to) { m_fromName = from; m_toName = to; }

    COLORREF GetColor() const { return m_color; }
    void SetColor(COLORREF c) { m_color = c; }
    int GetWidth() const { return m_width; }
    void SetWidth(int w) { m_width = w < 1 ? 1 : w; }
    int GetLineStyle() const { return m_style; }
    void SetLineStyle(int s) { m_style = s; }
    int GetArrowStyle() const { return m_arrow; }
    void SetArrowStyle(int a) { m_arrow = a; }

    // The polyline at zoom 1; bend points sit between the two ends.
    const std::vector<GPoint>& GetPoints() const { return m_points; }
    void SetPoints(std::vector<GPoint> pts);
    void SetEndPoints(GPoint from, GPoint to);
    // What is drawn (a bezier flattens its curve).
    virtual std::vector<GPoint> GetDrawPoints() const { return m_points; }

    GRect GetBounds() const override;
    bool HitTest(GPoint p, int tolerance) const override;
    void Offset(int dx, int dy) override;

    const char* TagName() const override { return "link"; }
    void SaveXml(pugi::xml_node& node) const override;
    void LoadXml(const pugi::xml_node& node) override;

protected:
    CCompLink(int kind, int type);

private:
    void UpdateRect();
    CompId m_from = 0;
    CompId m_to = 0;
    std::string m_fromPort, m_toPort, m_fromName, m_toName;
    COLORREF m_color = 0;
    int m_width = 1;
    int m_style = LINE_SOLID;
    int m_arrow = ARROW_NONE;
    std::vector<GPoint> m_points;
};

} // namespace graphics
