#pragma once
// A label (type 55) that names a device or an interface. It belongs to its
// owner device by id; deleting the device deletes its labels with it.
#include "outside/graphics/CCompBase.h"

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
    COLORREF GetTextColor() const { return m_textColor; }
    void SetTextColor(COLORREF c) { m_textColor = c; }
    // Width from the text length at the label font (7 units a character).
    void AdjustSize();

    const char* TagName() const override { return "label"; }
    void SaveXml(pugi::xml_node& node) const override;
    void LoadXml(const pugi::xml_node& node) override;

private:
    CompId m_owner = 0;
    int m_labelKind = LABEL_DEVICE_NAME;
    std::string m_text;
    COLORREF m_textColor = 0;
};

} // namespace graphics
