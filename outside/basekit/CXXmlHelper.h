#pragma once
// A DOM document over pugixml. Nodes are pugi::xml_node handles into this
// document: they stay valid while the document lives and is not reloaded; a
// null node (false in a test) stands for "not found" or "failed". Paths given as text name
// elements from the document element down, separated by blanks
// ("request sessionId"). Malformed input is a false answer with a reason in
// GetLastError(), never a crash; a failed load leaves the document empty.
#include <pugixml.hpp>

#include <string>
#include <vector>

using XmlNode = pugi::xml_node;

class CXXmlHelper {
public:
    CXXmlHelper() = default;
    CXXmlHelper(const CXXmlHelper&) = delete;
    CXXmlHelper& operator=(const CXXmlHelper&) = delete;

    // Loading and saving.
    bool Load(const std::string& path);
    bool LoadXml(const std::string& text);
    bool Save(const std::string& path) const;     // UTF-8, the declaration only when one was created
    // The document's text after prefix (for example a declaration line).
    std::string str(const std::string& prefix = "") const;
    void Clear();
    bool IsEmpty() const { return !m_doc.document_element(); }

    // Building.
    XmlNode CreateProcessInstruction(const std::string& target, const std::string& data);
    // An element under parent, appended last; without a parent, the document
    // element (null when the document already has one).
    XmlNode CreateNode(const std::string& name, XmlNode parent = XmlNode());
    XmlNode CreateRoot(const std::string& name) { return CreateNode(name); }
    bool SetAttrValue(XmlNode node, const std::string& name, const std::string& value);
    bool SetAttrValue(XmlNode node, const std::string& name, long long value);
    // Sets the element's text.
    bool SetNodeValue(XmlNode node, const std::string& value);
    // The child element name of parent (created when missing) gets the text.
    XmlNode SetNodeValue(XmlNode parent, const std::string& name, const std::string& value);
    // By path from the document: missing elements are created on the way,
    // the document element included.
    bool SetNodeAttr(const std::string& path, const std::string& attr, const std::string& value);
    bool SetNodeValue(const std::string& path, const std::string& value);

    // Finding.
    XmlNode GetDocumentElement() const { return m_doc.document_element(); }
    XmlNode GetNode(const std::string& path) const;                  // by blank-separated path
    XmlNode GetChildNode(XmlNode parent, const std::string& name = "") const;  // first child element
    XmlNode GetNextNode(XmlNode node, const std::string& name = "") const;     // next sibling element
    // XPath over the document ("//user"); an invalid expression gives nothing.
    std::vector<XmlNode> SelectNodes(const std::string& xpath) const;
    XmlNode SelectNode(const std::string& xpath) const;

    // Reading.
    static std::string GetNodeValue(XmlNode node);                   // the element's text
    // The text of parent's child element name; false, out untouched, when missing.
    static bool GetNodeValue(XmlNode parent, const std::string& name, std::string& out);
    static std::string GetNodeAttr(XmlNode node, const std::string& name);
    static bool GetNodeAttr(XmlNode node, const std::string& name, std::string& out);
    static bool GetNodeAttr(XmlNode node, const std::string& name, int& out);  // false unless a whole number

    const std::string& GetLastError() const { return m_lastError; }

private:
    XmlNode EnsurePath(const std::string& path);

    pugi::xml_document m_doc;
    mutable std::string m_lastError;
};
