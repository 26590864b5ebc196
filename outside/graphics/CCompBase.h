#pragma once
// Base of every map component. A component is owned by its CNetMap (or, while
// an undo command holds it off the map, by that command). Geometry is kept at
// zoom 1; callers pass the zoom where they work in view coordinates.
#include "outside/graphics/CompCodes.h"
#include "outside/graphics/GraphicsTypes.h"

#include <cstdint>
#include <memory>
#include <string>

namespace pugi { class xml_node; }

namespace graphics {

using CompId = std::uint64_t;

class CCompBase {
public:
    CCompBase(int kind, int type);
    virtual ~CCompBase();
    CCompBase(const CCompBase&) = delete;
    CCompBase& operator=(const CCompBase&) = delete;

    CompId GetId() const { return m_id; }
    void SetId(CompId id) { m_id = id; }
    int GetKind() const { return m_kind; }
    int GetType() const { return m_type; }
    void SetType(int type) { m_type = type; }
    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    std::string GetObjName() const { return m_name; }
    bool IsVisible() const { return m_visible; }
    void SetVisible(bool v) { m_visible = v; }

    const GRect& GetRect() const { return m_rect; }
    GRect GetRect(double zoom) const { return m_rect.Scaled(zoom); }
    virtual void SetRect(const GRect& r) { m_rect = r.Normalized(); }
    // The area the component paints, at zoom 1; the spatial index keeps this.
    virtual GRect GetBounds() const { return m_rect; }
    // Point at zoom 1; tolerance in map units.
    virtual bool HitTest(GPoint p, int tolerance) const;
    virtual void Offset(int dx, int dy);

    // The component that holds this one (a switch for its port), or null.
    CCompBase* GetParentComp() const { return m_parent; }
    void SetParentComp(CCompBase* parent) { m_parent = parent; }

    // Attributes in the map file (the element name is TagName()).
    virtual const char* TagName() const = 0;
    virtual void SaveXml(pugi::xml_node& node) const;
    virtual void LoadXml(const pugi::xml_node& node);

    // Paint order on the map, kept by the map (higher paints later).
    std::size_t GetZOrder() const { return m_zOrder; }
    void SetZOrder(std::size_t z) { m_zOrder = z; }

private:
    CompId m_id = 0;
    int m_kind;
    int m_type;
    std::string m_name;
    bool m_visible = true;
    GRect m_rect;
    CCompBase* m_parent = nullptr;
    std::size_t m_zOrder = 0;
};

} // namespace graphics
