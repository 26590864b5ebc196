#pragma once
// Free text on the map: plain (52), extended (61), Kel-note (65), rich (70),
// note (72). Texts keep their own colours and font size.
#include "outside/graphics/CCompBase.h"
#include "outside/graphics/TextFont.h"

namespace graphics {

class CCompText : public CCompBase {
public:
    explicit CCompText(int type = TYPE_TEXT);

    const std::string& GetText() const { return m_text; }
    void SetText(const std::string& text) { m_text = text; }
    COLORREF GetTextColor() const { return m_textColor; }
    void SetTextColor(COLORREF c) { m_textColor = c; }
    COLORREF GetBackColor() const { return m_backColor; }
    void SetBackColor(COLORREF c) { m_backColor = c; }
    bool IsTransparent() const { return m_transparent; }
    void SetTransparent(bool on) { m_transparent = on; }
    int GetFontSize() const { return m_font.size; }
    void SetFontSize(int pt) { m_font.size = pt > 0 ? pt : 9; }
    // The text format: font, alignment and the colour of the frame drawn
    // around a filled text.
    const TextFont& GetFont() const { return m_font; }
    void SetFont(const TextFont& font);
    int GetAlignment() const { return m_align; }
    void SetAlignment(int align) { m_align = align >= ALIGN_LEFT && align <= ALIGN_RIGHT ? align : ALIGN_LEFT; }
    COLORREF GetLineColor() const { return m_lineColor; }
    void SetLineColor(COLORREF c) { m_lineColor = c; }

    bool IsEditing() const { return m_editing; }
    void StartEdit() { m_editing = true; }
    void EndEdit() { m_editing = false; }

    const char* TagName() const override { return "text"; }
    void SaveXml(pugi::xml_node& node) const override;
    void LoadXml(const pugi::xml_node& node) override;

private:
    std::string m_text;
    COLORREF m_textColor = 0;
    COLORREF m_backColor = 0xffffff;
    bool m_transparent = true;
    TextFont m_font;
    int m_align = ALIGN_LEFT;
    COLORREF m_lineColor = 0;
    bool m_editing = false;
};

} // namespace graphics
