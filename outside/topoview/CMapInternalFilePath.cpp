/*
 * Joins a map file and an optional sub-map name with a bar and splits them again, an empty name
 * standing for the file's own map.
 */
#include "outside/topoview/CMapInternalFilePath.h"

#include <filesystem>

CMapInternalFilePath::CMapInternalFilePath(const std::string& filePath, const std::string& subMap)
    : m_file(filePath), m_sub(subMap)
{
}

std::string CMapInternalFilePath::GetMapName(bool withExtension) const
{
    if (!m_sub.empty())
        return m_sub;
    const std::filesystem::path p(m_file);
    return withExtension ? p.filename().string() : p.stem().string();
}

std::string CMapInternalFilePath::ToString() const
{
    return m_sub.empty() ? m_file : m_file + "|" + m_sub;
}

CMapInternalFilePath CMapInternalFilePath::FromString(const std::string& text)
{
    // The last bar splits the text, so "a|b|Site" gives the file "a|b" and the sub-map "Site".
    const auto bar = text.rfind('|');
    if (bar == std::string::npos)
        return CMapInternalFilePath(text);
    return CMapInternalFilePath(text.substr(0, bar), text.substr(bar + 1));
}
