#pragma once
// The file object of a document: it reads and writes one node at one path.
// A document makes its own (SerializableDocument::CreateSerializable) and owns
// it; the node it is bound to is not owned and must outlive it.
#include "outside/docbase/Node.h"

#include <memory>
#include <string>

namespace docbase {

class SerializeFile {
public:
    // The path and the format name may be null (the path is given later).
    explicit SerializeFile(Node* node, const char* fullPath = nullptr, const char* formatName = nullptr);
    virtual ~SerializeFile();
    SerializeFile(const SerializeFile&) = default;
    SerializeFile& operator=(const SerializeFile&) = default;

    Node* GetNode() const { return m_node; }
    const std::string& GetFullPath() const { return m_fullPath; }
    void SetFullPath(const std::string& path) { m_fullPath = path; }
    const std::string& GetFormatName() const { return m_formatName; }

    // The head (what a listing needs) and the whole document. A failed read
    // leaves the node as it was.
    virtual bool LoadHead() = 0;
    virtual bool LoadBody() = 0;
    virtual bool Save() = 0;
    // Deletes the file at the full path; true when the file system deleted it.
    virtual bool Delete();
    // A copy bound to the same node; the caller owns it.
    virtual std::unique_ptr<SerializeFile> Clone() const = 0;

    // Why the last operation failed.
    const std::string& GetLastErrorText() const { return m_lastError; }

protected:
    void SetLastErrorText(const std::string& text) { m_lastError = text; }

private:
    Node* m_node;
    std::string m_fullPath;
    std::string m_formatName;
    std::string m_lastError;
};

} // namespace docbase
