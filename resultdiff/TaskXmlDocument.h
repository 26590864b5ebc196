#pragma once
// Reading and writing the XML documents of task files.
#include <string>

#include "outside/basekit/CXXmlHelper.h"

namespace resultdiff {

// Loads the file into xml and answers its document element when it is named
// rootName. A file that cannot be read, or a well-formed one of another kind
// ("is not <kind> file."), gives a null node and the reason in error.
XmlNode LoadTaskDocument(CXXmlHelper& xml, const std::string& path, const char* rootName, const char* kind,
                         std::string& error);

// Writes xml to the file; false with the reason in error.
bool SaveTaskDocument(CXXmlHelper& xml, const std::string& path, std::string& error);

} // namespace resultdiff
