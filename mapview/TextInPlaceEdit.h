#pragma once
// The one-line editor the map view opens over a text component (texts,
// extended and rich texts, Kel-notes). Enter takes the text, Escape drops it,
// leaving the field takes it; the text is kept to what a map file holds
// (CInPlaceLineEdit). It keeps the component by id, so a text that an undo
// takes away meanwhile is simply not changed.
// Ownership: a child of the view's viewport; it deletes itself once done.
#include "outside/graphics/CCompBase.h"
#include "outside/graphics/CInPlaceLineEdit.h"

#include <functional>
#include <string>

namespace graphics {
class CNetMap;
class CCompText;
} // namespace graphics

class TextInPlaceEdit : public graphics::CInPlaceLineEdit {
    Q_OBJECT
public:
    // done gets whether the text changed and the text and rectangle the
    // component had before.
    using Done = std::function<void(bool changed, const std::string& before, const graphics::GRect& rectBefore)>;

    TextInPlaceEdit(graphics::CNetMap* map, graphics::CCompText* text, QWidget* parent, Done done);

    graphics::CompId GetTextId() const { return m_id; }
    bool IsFinished() const { return m_finished; }
    // Ends the edit: take keeps what was typed.
    void Finish(bool take);

protected:
    void Take() override { Finish(true); }
    void Drop() override { Finish(false); }

private:
    graphics::CNetMap* m_map;
    graphics::CompId m_id;
    std::string m_before;
    graphics::GRect m_rectBefore;
    Done m_done;
    bool m_finished = false;
};
