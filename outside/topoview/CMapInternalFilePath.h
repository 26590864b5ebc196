#pragma once
// The path of a map inside a map document: the document's file and, for a
// sub-map, the sub-map's name under it ("net.xmap" or "net.xmap|Site A").
#include <string>

class CMapInternalFilePath {
public:
    CMapInternalFilePath() = default;
    CMapInternalFilePath(const std::string& filePath, const std::string& subMap = {});

    const std::string& GetFilePath() const { return m_file; }
    const std::string& GetSubMap() const { return m_sub; }
    bool IsSubMap() const { return !m_sub.empty(); }
    // The shown name: the sub-map's name, or the file name (with or without
    // its extension).
    std::string GetMapName(bool withExtension) const;
    std::string ToString() const;
    static CMapInternalFilePath FromString(const std::string& text);

    friend bool operator==(const CMapInternalFilePath&, const CMapInternalFilePath&) = default;

private:
    std::string m_file;
    std::string m_sub;
};
