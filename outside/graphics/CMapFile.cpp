/*
 * Converts a map and its named sub-maps to and from XML text. Reading runs from Read through
 * ReadText to ParseInto, which checks the root and version and calls ParseMapNode for the main map
 * and again for each sub-map; Finish then swaps the result into the caller's map. Writing runs the
 * other way: WriteText builds the whole document through WriteMapNode, and Write passes the text
 * on to replace the file. ParseMapNode and WriteMapNode must agree on element and attribute names,
 * as must MakeComponent and the components' own tags.
 */
#include "outside/graphics/CMapFile.h"

#include "outside/graphics/CCompBezierLink.h"
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CCompLabel.h"
#include "outside/graphics/CCompPathLink.h"
#include "outside/graphics/CCompShape.h"
#include "outside/graphics/CCompSwitch.h"
#include "outside/graphics/CCompText.h"
#include "outside/graphics/CNetMap.h"
#include "platform/core/FileText.h"

#include <pugixml.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_set>

#include <sys/stat.h>
#include <unistd.h>

namespace graphics {

namespace {

// Picks the class by tag and leaves the fields to LoadXml. Text and shape stand for several types
// under one tag, so their constructors need the type from the attribute. Null means an unknown
// tag, which the caller reports as damage.
std::unique_ptr<CCompBase> MakeComponent(const pugi::xml_node& n)
{
    const std::string tag = n.name();
    if (tag == "device")
        return std::make_unique<CCompDevice>();
    if (tag == "switch")
        return std::make_unique<CCompSwitch>();
    if (tag == "label")
        return std::make_unique<CCompLabel>();
    if (tag == "link")
        return std::make_unique<CCompLink>();
    if (tag == "bezier")
        return std::make_unique<CCompBezierLink>();
    if (tag == "path")
        return std::make_unique<CCompPathLink>();
    if (tag == "text")
        return std::make_unique<CCompText>(n.attribute("type").as_int(TYPE_TEXT));
    if (tag == "shape")
        return std::make_unique<CCompShape>(n.attribute("type").as_int(TYPE_RECTANGLE),
                                            n.attribute("kind").as_int(KIND_SHAPE));
    return nullptr;
}

// One map: the root element or a <submap> element.
// Coordinates beyond this are refused: layout and hit tests compute in int.
constexpr long long kMaxCoordinate = 1000000;

// False, with the reason, when a coordinate attribute of the element is out
// of range.
bool CoordinatesInRange(const pugi::xml_node& n, std::string& error)
{
    // An attribute that is absent passes, as its default is used later.
    for (const char* name : {"l", "t", "r", "b", "c1x", "c1y", "c2x", "c2y", "width", "height"}) {
        const pugi::xml_attribute a = n.attribute(name);
        if (!a)
            continue;
        // Read as 64 bits so that a value such as 3000000000, which does not fit an int, is
        // compared as it stands and refused.
        const long long v = a.as_llong();
        if (v < -kMaxCoordinate || v > kMaxCoordinate) {
            error = std::string("The Kel-map file is damaged: the coordinate \"") + name + "\" at offset " +
                    std::to_string(n.offset_debug()) + " lies outside the range of " +
                    std::to_string(-kMaxCoordinate) + " to " + std::to_string(kMaxCoordinate) + ".";
            return false;
        }
    }
    return true;
}

// Fills the map in stages: settings, components, the check of references, then note and legend. A
// failure leaves the map partly filled, so callers must pass a scratch map and drop it on false.
bool ParseMapNode(const pugi::xml_node& root, CNetMap& out, std::string& error)
{
    if (!CoordinatesInRange(root, error))
        return false;
    // Attributes that are absent take defaults: type 1, 2000 by 1500, zoom 1.0, white background,
    // and the flags off.
    out.SetMapType(root.attribute("type").as_int(1));
    out.SetMapSize({root.attribute("width").as_int(2000), root.attribute("height").as_int(1500)});
    out.SetZoom(root.attribute("zoom").as_double(1.0));
    out.SetLock(root.attribute("locked").as_int() != 0);
    out.SetMonitoring(root.attribute("monitoring").as_int() != 0);
    out.SetShowCheckFail(root.attribute("checkFail").as_int() != 0);
    out.SetBackColor(root.attribute("background").as_uint(0xffffff));

    std::unordered_set<CompId> ids;
    for (pugi::xml_node n : root.child("components").children()) {
        // Text between the elements is no component and is passed over instead of being reported
        // as an unknown tag.
        if (n.type() != pugi::node_element)
            continue;
        if (!CoordinatesInRange(n, error))
            return false;
        std::unique_ptr<CCompBase> comp = MakeComponent(n);
        if (!comp) {
            error = std::string("The Kel-map file is damaged: unknown element \"") + n.name() + "\" at offset " +
                    std::to_string(n.offset_debug()) + ".";
            return false;
        }
        comp->LoadXml(n);
        // LoadXml has to run first, since the id comes from the element. Id 0 is refused because a
        // label uses owner id 0 for having no owner; insert gives false in its second value when
        // the id was already taken.
        if (comp->GetId() == 0 || !ids.insert(comp->GetId()).second) {
            error = "The Kel-map file is damaged: a component without a unique id at offset " +
                    std::to_string(n.offset_debug()) + ".";
            return false;
        }
        out.AddNewComponent(std::move(comp));
    }
    // References must point at components of the file.
    for (std::size_t i = 0; i < out.GetCompCount(); ++i) {
        // This runs after the whole list is loaded, so a link may stand before the devices it
        // joins.
        CCompBase* c = out.GetComp(i);
        std::vector<CompId> refs;
        // A path is also a CCompLink, so it must be tested first; otherwise its two end ids would
        // be checked in place of its list of linked components.
        if (auto* path = dynamic_cast<CCompPathLink*>(c))
            refs = path->GetLinkedComps();
        else if (auto* link = dynamic_cast<CCompLink*>(c))
            refs = {link->GetFromId(), link->GetToId()};
        else if (auto* label = dynamic_cast<CCompLabel*>(c); label && label->GetOwnerId())
            refs = {label->GetOwnerId()};
        // A link from 5 to 9 in a file with no component 9 fails here and the message names 9. A
        // link end of 0 fails too, as 0 is not in the set.
        for (CompId r : refs)
            if (!ids.count(r)) {
                error = "The Kel-map file is damaged: component " + std::to_string(c->GetId()) +
                        " refers to the missing component " + std::to_string(r) + ".";
                return false;
            }
    }
    out.SetMapNote(root.child("note").text().as_string());
    for (pugi::xml_node c : root.child("legend").children("category")) {
        CColorCategory cat;
        cat.name = c.attribute("name").as_string();
        cat.color = c.attribute("color").as_uint();
        for (pugi::xml_node d : c.children("member"))
            cat.devices.push_back(d.attribute("key").as_string());
        // A category without a name is left out quietly and does not make the file count as
        // damaged.
        if (!cat.name.empty())
            out.AddColorCategory(cat);
    }
    // Ends were set when the links joined; a device listed after its link
    // needs one more pass.
    for (std::size_t i = 0; i < out.GetCompCount(); ++i)
        if (out.GetComp(i)->GetKind() == KIND_DEVICE)
            out.ComponentChanged(out.GetComp(i));
    return true;
}


// With subMaps null the sub-maps are still parsed and then dropped, so a damaged one fails the
// read even for a caller who does not want them. Duplicate names can be noticed just when the
// sub-maps are collected.
bool ParseInto(const pugi::xml_document& doc, CNetMap& out, CMapFile::SubMaps* subMaps, std::string& error)
{
    const pugi::xml_node root = doc.child("xmap");
    if (!root) {
        error = "The file is not a Kel-map: the root element \"xmap\" is missing.";
        return false;
    }
    const pugi::xml_attribute ver = root.attribute("version");
    // A version that is not a number converts to 0, so it fails the same test as a missing or
    // negative one.
    if (!ver || ver.as_int(-1) < 1) {
        error = "The Kel-map file has no valid format version.";
        return false;
    }
    // With kVersion at 1, format 2 is refused before its content is looked at, since its elements
    // could mean something else.
    if (ver.as_int() > CMapFile::kVersion) {
        error = "The Kel-map file was written by a newer version (format " + std::to_string(ver.as_int()) +
                "; this program reads up to " + std::to_string(CMapFile::kVersion) + ").";
        return false;
    }
    if (!ParseMapNode(root, out, error))
        return false;
    for (pugi::xml_node sub : root.children("submap")) {
        const std::string name = sub.attribute("name").as_string();
        if (name.empty() || (subMaps && subMaps->count(name))) {
            error = "The Kel-map file is damaged: a sub-map without a unique name at offset " +
                    std::to_string(sub.offset_debug()) + ".";
            return false;
        }
        auto map = std::make_unique<CNetMap>();
        if (!ParseMapNode(sub, *map, error)) {
            error += " (sub-map \"" + name + "\")";
            return false;
        }
        // Loading uses the same setters as editing, so both marks are cleared to make a freshly
        // read sub-map count as unchanged. The main map gets this in Finish.
        map->SetModified(false);
        map->ClearChangeMark();
        if (subMaps)
            (*subMaps)[name] = std::move(map);
    }
    return true;
}

// After the swap the old contents sit in the fresh map and go away with it when ReadText returns.
// The marks are cleared after the swap so that they describe the loaded contents.
bool Finish(CNetMap& map, CNetMap& fresh)
{
    map.SwapContents(fresh);
    map.SetModified(false);
    map.ClearChangeMark();
    return true;
}

} // namespace

// On failure the error is set and neither the map nor the caller's sub-maps have been touched.
bool CMapFile::ReadText(const std::string& xml, CNetMap& map, std::string& error, SubMaps* subMaps)
{
    pugi::xml_document doc;
    // Default parsing: no DTD processing, no external entities.
    const pugi::xml_parse_result res = doc.load_buffer(xml.data(), xml.size());
    if (!res) {
        error = std::string("The Kel-map file is damaged: ") + res.description() + " at offset " +
                std::to_string(res.offset) + ".";
        return false;
    }
    CNetMap fresh;
    SubMaps freshSubs;
    if (!ParseInto(doc, fresh, subMaps ? &freshSubs : nullptr, error))
        return false;
    // Parsing is complete by now, so map and sub-maps are replaced together. The previous sub-maps
    // end up in the local container and are destroyed on return, so pointers to them become
    // invalid.
    if (subMaps)
        subMaps->swap(freshSubs);
    return Finish(map, fresh);
}

bool CMapFile::Read(const std::string& path, CNetMap& map, std::string& error, SubMaps* subMaps)
{
    // The error_code overload reports a missing file through ec and does not throw.
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = "Cannot open the Kel-map file \"" + path + "\": " + ec.message() + ".";
        return false;
    }
    // Tested on the size alone, before the content is loaded into memory. The limit is 536870912
    // bytes, and a file of exactly that size is still accepted.
    if (static_cast<long long>(size) > kMaxFileBytes) {
        error = "The Kel-map file \"" + path + "\" is too large to open.";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "Cannot open the Kel-map file \"" + path + "\".";
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "Cannot read the Kel-map file \"" + path + "\".";
        return false;
    }
    return ReadText(text, map, error, subMaps);
}

namespace {

// Earlier builds wrote maps through "<name>.tmp<digits>" beside the file; a
// program killed in a save left them behind.
void RemoveOldTemporaries(const std::string& path)
{
    namespace fs = std::filesystem;
    const fs::path target(path);
    const std::string prefix = target.filename().string() + ".tmp";
    std::error_code ec;
    // A bare file name has an empty parent path, so the current folder is scanned instead. An
    // error while listing ends the scan without a report, because the save itself has already
    // succeeded.
    for (fs::directory_iterator it(target.parent_path().empty() ? fs::path(".") : target.parent_path(), ec), end;
         !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        // For "net.xmap" this removes "net.xmap.tmp123" but keeps "net.xmap.tmp12a"; the size test
        // above has already passed over a plain "net.xmap.tmp". A folder with a matching name
        // stays as well.
        if (name.find_first_not_of("0123456789", prefix.size()) != std::string::npos || !it->is_regular_file(ec))
            continue;
        // A separate error code, so that one file that cannot be removed does not end the loop
        // through ec.
        std::error_code removeError;
        fs::remove(it->path(), removeError);
    }
}

// Writes what ParseMapNode reads back, so a new setting must be added in both places. Components
// go out in the map's order and are added in that order on reading.
void WriteMapNode(pugi::xml_node& root, const CNetMap& map)
{
    root.append_attribute("type") = map.GetMapType();
    root.append_attribute("width") = map.GetMapSize().cx;
    root.append_attribute("height") = map.GetMapSize().cy;
    root.append_attribute("zoom") = map.GetZoom();
    root.append_attribute("locked") = map.IsLocked() ? 1 : 0;
    root.append_attribute("monitoring") = map.IsMonitoring() ? 1 : 0;
    root.append_attribute("checkFail") = map.IsShowCheckFail() ? 1 : 0;
    root.append_attribute("background") = map.GetBackColor();
    pugi::xml_node comps = root.append_child("components");
    for (std::size_t i = 0; i < map.GetCompCount(); ++i) {
        const CCompBase* c = map.GetComp(i);
        // The tag has to be one that MakeComponent knows, or the file could not be opened again.
        pugi::xml_node n = comps.append_child(c->TagName());
        c->SaveXml(n);
    }
    // An empty note or legend gets no element, and reading takes the absence as empty.
    if (!map.GetMapNote().empty())
        root.append_child("note").text().set(map.GetMapNote().c_str());
    if (!map.GetColorCategories().empty()) {
        pugi::xml_node legend = root.append_child("legend");
        for (const CColorCategory& cat : map.GetColorCategories()) {
            pugi::xml_node c = legend.append_child("category");
            c.append_attribute("name") = cat.name.c_str();
            c.append_attribute("color") = cat.color;
            for (const std::string& d : cat.devices)
                c.append_child("member").append_attribute("key") = d.c_str();
        }
    }
}

} // namespace

// The root element carries the main map, and sub-maps follow as its children. They come out sorted
// by name because SubMaps is a std::map, so the order in which they were added does not alter the
// text.
std::string CMapFile::WriteText(const CNetMap& map, const SubMaps* subMaps)
{
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = doc.append_child("xmap");
    root.append_attribute("version") = kVersion;
    WriteMapNode(root, map);
    if (subMaps)
        for (const auto& [name, sub] : *subMaps) {
            pugi::xml_node n = root.append_child("submap");
            n.append_attribute("name") = name.c_str();
            WriteMapNode(n, *sub);
        }
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

// The full text exists in memory before the target is replaced. On failure the error joins the
// path with the reason given by ReplaceFileText.
bool CMapFile::Write(const std::string& path, const CNetMap& map, std::string& error, const SubMaps* subMaps)
{
    if (path.empty()) {
        error = "The Kel-map has no file name.";
        return false;
    }
    std::string why;
    if (!platform::ReplaceFileText(path, WriteText(map, subMaps), &why)) {
        error = "Cannot write the Kel-map file \"" + path + "\": " + why + ".";
        return false;
    }
    // Reached just after a successful save; leftovers that cannot be removed do not turn it into a
    // failure.
    RemoveOldTemporaries(path);
    return true;
}

} // namespace graphics
