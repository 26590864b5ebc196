#pragma once
// A label (type 55) that names a device or an interface. It belongs to its
// owner device by id; deleting the device deletes its labels with it.
#include "outside/graphics/CCompBase.h"
#include "outside/graphics/TextFont.h"

namespace graphics {

class CCompLabel : public CCompBase {
public:
    CCompLabel();

    // Set before the label joins a map: the map indexes labels by owner.
    CompId GetOwnerId() const { return m_owner; }
    void SetOwnerId(CompId id) { m_owner = id; }
    int GetLabelKind() const { return m_labelKind; }
    void SetLabelKind(int kind) { m_labelKind = kind; }
    const std::string& GetText() const { return m_text; }
    void SetText(const std::string& text) { m_text = text; }
    // A label on a link: the port it names and the link end it sits at
    // (0 the start, 1 the end, -1 neither).
    const std::string& GetPortName() const { return m_portName; }
    void SetPortName(const std::string& port) { m_portName = port; }
    int GetLinkEnd() const { return m_linkEnd; }
    void SetLinkEnd(int end) { m_linkEnd = end; }
    // Labels the user may not edit in place (monitor values, read-only texts).
    bool IsReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool on) { m_readOnly = on; }
    bool IsMonitorLabel() const { return m_labelKind == LABEL_MONITOR; }
    COLORREF GetTextColor() const { return m_textColor; }
    void SetTextColor(COLORREF c) { m_textColor = c; }
    const TextFont& GetFont() const { return m_font; }
    void SetFont(const TextFont& font) { m_font = font; }
    // A label is transparent until it is given a fill.
    bool IsTransparent() const { return m_transparent; }
    void SetTransparent(bool on) { m_transparent = on; }
    COLORREF GetBackColor() const { return m_backColor; }
    void SetBackColor(COLORREF c) { m_backColor = c; }
    // Size from the text length at the label font (7 units a character at
    // 8 points, growing with the font).
    void AdjustSize();

    const char* TagName() const override { return "label"; }
    void SaveXml(pugi::xml_node& node) const override;
    void LoadXml(const pugi::xml_node& node) override;

private:
    CompId m_owner = 0;
    int m_labelKind = LABEL_DEVICE_NAME;
    std::string m_text;
    std::string m_portName;
    int m_linkEnd = -1;
    bool m_readOnly = false;
    COLORREF m_textColor = 0;
    TextFont m_font{std::string(), 8};
    bool m_transparent = true;
    COLORREF m_backColor = 0xffffff;
};

} // namespace graphics
