#pragma once
// A cursor over an XML document, read and built element by element.
// The cursor has three levels: the parent element, the current ("main")
// element among the parent's children, and the current child element.
//  - FindElem(name) searches forward among the siblings after the current
//    element (from the first one when there is none); a failed search leaves
//    the cursor where it was.
//  - IntoElem makes the current element the parent; OutOfElem goes back.
//  - SavePos/RestorePos keep and restore the whole cursor under a name.
// Malformed text makes SetDoc and Load answer false and leaves an empty
// document; nothing here crashes on bad input.
#include <pugixml.hpp>

#include <map>
#include <string>

class CMarkup {
public:
    CMarkup() = default;
    CMarkup(const CMarkup&) = delete;
    CMarkup& operator=(const CMarkup&) = delete;

    bool SetDoc(const std::string& text);
    bool Load(const std::string& path);
    bool Save(const std::string& path) const;
    std::string GetDoc() const;
    bool IsWellFormed() const { return static_cast<bool>(m_doc.document_element()); }

    // Navigation. An empty name matches any element.
    bool FindElem(const std::string& name = "");
    bool FindChildElem(const std::string& name = "");
    bool IntoElem();
    bool OutOfElem();
    void ResetPos();
    void ResetMainPos();
    void ResetChildPos() { m_child = pugi::xml_node(); }

    // The current element (or the current child).
    std::string GetTagName() const;
    std::string GetData() const;            // text of an element without child elements, else ""
    std::string GetChildData() const;
    std::string GetAttrib(const std::string& name) const;
    std::string GetChildAttrib(const std::string& name) const;

    // Building. AddElem adds after the current element and makes it current;
    // AddChildElem adds under it, after the current child.
    bool AddElem(const std::string& name, const std::string& data = "");
    bool AddChildElem(const std::string& name, const std::string& data = "");
    bool AddAttrib(const std::string& name, const std::string& value) { return SetAttrib(name, value); }
    bool SetAttrib(const std::string& name, const std::string& value);
    bool AddChildAttrib(const std::string& name, const std::string& value);
    bool SetData(const std::string& data);

    // Named cursor positions; RestorePos of an unknown name is false.
    bool SavePos(const std::string& name = "");
    bool RestorePos(const std::string& name = "");

    const std::string& GetLastError() const { return m_lastError; }

private:
    struct Pos {
        pugi::xml_node parent, main, child;
    };
    pugi::xml_node Parent() const;           // the document node at top level
    bool Parse(pugi::xml_parse_result result);

    pugi::xml_document m_doc;
    pugi::xml_node m_parent, m_main, m_child;
    std::map<std::string, Pos> m_saved;
    std::string m_lastError;
};
