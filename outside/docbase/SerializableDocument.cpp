/*
 * Ties a document to its file object: loading, saving and deleting each refresh the object's path
 * from the full name, run the operation and copy its error text on failure. Load, LoadHead and
 * Save first refuse an empty name, and they clear the modified mark only on success.
 */
#include "outside/docbase/SerializableDocument.h"

namespace docbase {

SerializableDocument::SerializableDocument(int nodeType) : Document(nodeType) {}

// The file object refers to this node: it goes first.
SerializableDocument::~SerializableDocument()
{
    m_file.reset();
}

SerializeFile* SerializableDocument::GetSerializable()
{
    if (!m_file)
        m_file = CreateSerializable();
    // The path is set on every call, so a document renamed since the file object was made is read
    // and written at its new name.
    m_file->SetFullPath(GetFullName());
    return m_file.get();
}

bool SerializableDocument::Load()
{
    if (GetFullName().empty()) {
        SetLastErrorText("The document has no file name.");
        return false;
    }
    SerializeFile* f = GetSerializable();
    if (!f->LoadBody()) {
        SetLastErrorText(f->GetLastErrorText());
        return false;
    }
    SetModified(false);
    return true;
}

bool SerializableDocument::LoadHead()
{
    if (GetFullName().empty()) {
        SetLastErrorText("The document has no file name.");
        return false;
    }
    SerializeFile* f = GetSerializable();
    if (!f->LoadHead()) {
        SetLastErrorText(f->GetLastErrorText());
        return false;
    }
    SetModified(false);
    return true;
}

bool SerializableDocument::Save()
{
    if (GetFullName().empty()) {
        SetLastErrorText("The document has no file name.");
        return false;
    }
    SerializeFile* f = GetSerializable();
    if (!f->Save()) {
        SetLastErrorText(f->GetLastErrorText());
        return false;
    }
    SetModified(false);
    return true;
}

bool SerializableDocument::DeleteFile()
{
    // There is no name check here: the base SerializeFile::Delete refuses an empty path with its
    // own text.
    SerializeFile* f = GetSerializable();
    if (!f->Delete()) {
        SetLastErrorText(f->GetLastErrorText());
        return false;
    }
    return true;
}

void SerializableDocument::AssignDocument(const SerializableDocument& other)
{
    if (&other == this)
        return;
    SetName(other.GetName());
    m_description = other.m_description;
    m_extension = other.m_extension;
}

} // namespace docbase
