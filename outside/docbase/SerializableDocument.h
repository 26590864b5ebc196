#pragma once
// A document kept in a file through its file object (SerializeFile): a
// description, the file extension of its kind, and the operations that
// document managers and copies rely on. The file object is made on first use
// and owned here.
#include "outside/docbase/Document.h"
#include "outside/docbase/SerializeFile.h"

#include <memory>
#include <string>
#include <vector>

namespace docbase {

class SerializableDocument : public Document {
public:
    explicit SerializableDocument(int nodeType);
    ~SerializableDocument() override;

    const std::string& GetDescription() const { return m_description; }
    void SetDescription(const std::string& text) { m_description = text; }
    // With its dot (".analysistask"); empty for a kind without one.
    const std::string& GetExtension() const { return m_extension; }
    void SetExtension(const std::string& ext) { m_extension = ext; }

    // The file object, pointed at the full name; never null.
    SerializeFile* GetSerializable();

    // Read / write at the full name; success clears the modified mark.
    bool Load() override;
    bool LoadHead();
    bool Save() override;
    // Deletes the document's file (and what its file object deletes with it).
    bool DeleteFile();

    // A copy of the document; the caller owns it.
    virtual std::unique_ptr<SerializableDocument> Clone() const = 0;
    // Drops the document's contents.
    virtual void Clear() {}
    // The mark by default; a kind may also compare with its file.
    virtual bool IsModified() const { return Document::IsModified(); }
    // Appends the identifiers the document depends on; answers the size.
    virtual int GetDependency(std::vector<QXGuid2>& out) const { return static_cast<int>(out.size()); }

protected:
    virtual std::unique_ptr<SerializeFile> CreateSerializable() = 0;
    // The document part of an assignment: name, description, extension. The
    // identifier and the file stay this document's own.
    void AssignDocument(const SerializableDocument& other);

private:
    std::unique_ptr<SerializeFile> m_file;
    std::string m_description;
    std::string m_extension;
};

} // namespace docbase
