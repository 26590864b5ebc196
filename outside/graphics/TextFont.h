#pragma once
// The font of a text or label component: face (empty: the map's default),
// size in points, weight and effects. Kept in the map file.
#include <string>

namespace pugi { class xml_node; }

namespace graphics {

struct TextFont {
    std::string face;
    int size = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    void Save(pugi::xml_node& node) const;
    // Attributes that are missing keep defaultSize and no effects.
    void Load(const pugi::xml_node& node, int defaultSize);
    friend bool operator==(const TextFont&, const TextFont&) = default;
};

// Text alignment of texts and labels.
enum TextAlign { ALIGN_LEFT = 0, ALIGN_CENTER = 1, ALIGN_RIGHT = 2 };

} // namespace graphics
