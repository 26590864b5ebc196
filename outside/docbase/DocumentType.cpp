/*
 * Picks a file extension by kind number: 3 gives "xmap", 7 gives an empty string.
 */
#include "outside/docbase/DocumentType.h"

namespace docbase {

std::string DocumentType::GetDocumentExtensionName(int kind)
{
    switch (kind) {
    case kKelMap:
        return "xmap";
    case kJotMap:
        return "jotmap";
    default:
        return std::string();
    }
}

} // namespace docbase
