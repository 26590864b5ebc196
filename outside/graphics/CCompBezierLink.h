#pragma once
// A link drawn as one cubic curve (type 60): the two ends and two control
// points, which move with the link.
#include "outside/graphics/CCompLink.h"

namespace graphics {

class CCompBezierLink : public CCompLink {
public:
    CCompBezierLink();

    // Control points are kept as offsets from the start and end points.
    void SetControlOffsets(GPoint fromStart, GPoint fromEnd);
    GPoint GetControl1() const;
    GPoint GetControl2() const;
    std::vector<GPoint> GetDrawPoints() const override;
    GRect GetBounds() const override;

    const char* TagName() const override { return "bezier"; }
    void SaveXml(pugi::xml_node& node) const override;
    void LoadXml(const pugi::xml_node& node) override;

private:
    GPoint m_c1{0, -40};
    GPoint m_c2{0, -40};
};

} // namespace graphics
