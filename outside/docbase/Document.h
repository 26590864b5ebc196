#pragma once
// A node that is kept in a file: its full name (path) and a modified flag.
// Load and Save are the subclass's file format; the base only keeps state.
#include "outside/docbase/Node.h"

#include <string>

namespace docbase {

class Document : public Node {
public:
    explicit Document(int nodeType = 0);
    ~Document() override;

    const std::string& GetFullName() const { return m_fullName; }
    void SetFullName(const std::string& path) { m_fullName = path; }
    bool IsModified() const { return m_modified; }
    void SetModified(bool modified = true) { m_modified = modified; }

    // Reads / writes the document at its full name. On failure the text of
    // GetLastErrorText() says why, and a failed Load leaves the document as it was.
    virtual bool Load();
    virtual bool Save();
    const std::string& GetLastErrorText() const { return m_lastError; }

protected:
    void SetLastErrorText(const std::string& text) { m_lastError = text; }

private:
    std::string m_fullName;
    std::string m_lastError;
    bool m_modified = false;
};

} // namespace docbase
