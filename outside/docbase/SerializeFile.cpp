/*
 * Binds a node to a path and a format name, storing null arguments as empty strings, and supplies
 * the default file deletion.
 */
#include "outside/docbase/SerializeFile.h"

#include <filesystem>
#include <system_error>

namespace docbase {

SerializeFile::SerializeFile(Node* node, const char* fullPath, const char* formatName)
    : m_node(node), m_fullPath(fullPath ? fullPath : ""), m_formatName(formatName ? formatName : "")
{
}

SerializeFile::~SerializeFile() = default;

bool SerializeFile::Delete()
{
    if (m_fullPath.empty()) {
        SetLastErrorText("The document has no file.");
        return false;
    }
    std::error_code ec;
    // Folders and missing files stop here; remove by itself would also delete an empty folder.
    if (!std::filesystem::is_regular_file(m_fullPath, ec)) {
        SetLastErrorText("No file to delete: " + m_fullPath);
        return false;
    }
    // remove answers false without an error when the file vanished after the check, and that
    // counts as a failure too.
    if (!std::filesystem::remove(m_fullPath, ec) || ec) {
        SetLastErrorText("Cannot delete " + m_fullPath + ": " + ec.message());
        return false;
    }
    return true;
}

} // namespace docbase
