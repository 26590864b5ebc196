#include "platform/core/ReplacingFile.h"

#include "platform/core/FileText.h"

namespace platform {

ReplacingFile::ReplacingFile(std::string path) : m_path(std::move(path)) {}

ReplacingFile::~ReplacingFile() { close(); }

void ReplacingFile::close()
{
    if (m_closed)
        return;
    m_closed = true;
    // A stream that failed while collecting does not replace the file.
    if (fail()) {
        m_error = "the text could not be collected";
        return;
    }
    if (!ReplaceFileText(m_path, str(), &m_error))
        setstate(std::ios::failbit);
}

} // namespace platform
