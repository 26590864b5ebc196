#pragma once
// Map objects on the clipboard: the Edit items of the map's context menus
// copy the selected objects as a small Kel-map of their own (with the labels
// of the devices and the links between them) and paste such a map back as
// new objects. The clipboard holds it under its own data type, so nothing
// else is read as map objects.
#include <string>
#include <vector>

class QMimeData;

namespace graphics {
class CCompBase;
class CMapEditCtrl;
class CNetMap;
class CXCmdMultiple;
} // namespace graphics

namespace mapclipboard {

// The clipboard's data type of map objects.
inline constexpr const char* kMimeType = "application/x-ferranox-kelmap-objects";

// The selected objects as a Kel-map text; empty when none can be copied
// (paths stay with the map that shows them).
std::string CopyText(const graphics::CNetMap& map, const std::vector<graphics::CCompBase*>& selection);
// Adds the objects of the text to the map, moved by (dx, dy), each recorded
// in the group; a workspace device that the map shows already is not added
// twice: the pasted links end at the one there. A layer-2 map takes the
// drawn objects only (no devices, nor their labels and links). The objects
// added, none for a text that is no Kel-map.
std::vector<graphics::CCompBase*> Paste(graphics::CNetMap& map, const std::string& text, int dx, int dy,
                                        graphics::CMapEditCtrl& edit, graphics::CXCmdMultiple& group);

// The map objects on the system clipboard ("" when it holds none), and
// putting them there.
std::string ClipboardText();
void SetClipboardText(const std::string& text);

} // namespace mapclipboard
