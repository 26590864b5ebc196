#pragma once
// The file extension of each kind of transferable document (without the dot).
#include <string>

namespace docbase {

class DocumentType {
public:
    static constexpr int kKelMap = 3;
    static constexpr int kJotMap = 12;

    // "xmap" for maps, "jotmap" for jot maps; empty for any other kind.
    static std::string GetDocumentExtensionName(int kind);
};

} // namespace docbase
