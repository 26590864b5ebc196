#pragma once
// Object types of stored documents and the file extensions of their kinds
// (without the dot). A type without a document of its own has none.
#include <string>
#include <vector>

class QXObjectTypeHelper {
public:
    // "" for a type without a document extension.
    static std::string GetDocumentExtension(int objectType);
    // Every extension of the table, each once.
    static std::vector<std::string> GetDocumentExtensions();
};
