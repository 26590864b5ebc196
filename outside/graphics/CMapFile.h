#pragma once
// The ".xmap" map file: XML with a format version on the root element.
// Reading goes into a fresh map and replaces the target's contents only when
// the whole file is sound; writing goes to a temporary file in the same folder
// that is renamed over the target, so a crash never leaves half a map.
#include <map>
#include <memory>
#include <string>

namespace graphics {

class CNetMap;

class CMapFile {
public:
    // Sub-maps of a map document by name, kept in the same file.
    using SubMaps = std::map<std::string, std::unique_ptr<CNetMap>>;

    static constexpr int kVersion = 1;
    // Files beyond this are refused before parsing.
    static constexpr long long kMaxFileBytes = 512LL * 1024 * 1024;

    // With subMaps, the file's sub-maps replace its contents (only on success).
    static bool Read(const std::string& path, CNetMap& map, std::string& error, SubMaps* subMaps = nullptr);
    static bool Write(const std::string& path, const CNetMap& map, std::string& error,
                      const SubMaps* subMaps = nullptr);
    // The same, to and from text (used by tests and by copy and paste).
    static bool ReadText(const std::string& xml, CNetMap& map, std::string& error, SubMaps* subMaps = nullptr);
    static std::string WriteText(const CNetMap& map, const SubMaps* subMaps = nullptr);
};

} // namespace graphics
