/*
 * Reads and writes task files through the caller's CXXmlHelper, turning each failure into a
 * message; on success error keeps its old text.
 */
#include "resultdiff/TaskXmlDocument.h"

namespace resultdiff {

XmlNode LoadTaskDocument(CXXmlHelper& xml, const std::string& path, const char* rootName, const char* kind,
                         std::string& error)
{
    if (!xml.Load(path)) {
        error = "Cannot read " + path + ": " + xml.GetLastError();
        return XmlNode();
    }
    XmlNode root = xml.GetDocumentElement();
    // Building a std::string makes this a comparison of the text, case included.
    if (std::string(root.name()) != rootName) {
        error = path + " is not " + kind + " file.";
        return XmlNode();
    }
    return root;
}

bool SaveTaskDocument(CXXmlHelper& xml, const std::string& path, std::string& error)
{
    if (xml.Save(path))
        return true;
    error = "Cannot write " + path + ": " + xml.GetLastError();
    return false;
}

} // namespace resultdiff
