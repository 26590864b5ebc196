/*
 * Keeps one pugixml tree and loads, edits, searches and writes it. Load and LoadXml share the
 * parse flags and the extra well-formedness check. The building methods that take a path go
 * through EnsurePath, which creates what is missing, while GetNode walks the same kind of path
 * without creating. The loaders, Save, SelectNodes and Clear empty m_lastError first; the building
 * methods do not, so go by their return value, since the message may stem from an earlier call.
 */
#include "outside/basekit/CXXmlHelper.h"

#include "platform/core/FileText.h"

#include "outside/basekit/StlHelper.h"
#include "outside/basekit/XmlWellFormed.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <sstream>

namespace {

// Parse flags: declarations and processing instructions are kept so that a
// loaded document saves back as it was, and a text of blanks alone stays a
// text (indentation between elements is still dropped).
constexpr unsigned kParseFlags =
    pugi::parse_default | pugi::parse_declaration | pugi::parse_pi | pugi::parse_ws_pcdata_single;

std::string describe(const pugi::xml_parse_result& r, const std::string& what)
{
    return what + ": " + r.description() + " at offset " + std::to_string(r.offset);
}

} // namespace

void CXXmlHelper::Clear()
{
    m_doc.reset();
    m_lastError.clear();
}

bool CXXmlHelper::Load(const std::string& path)
{
    // Handles taken from the former document become invalid here, even when the load then fails.
    m_doc.reset();
    m_lastError.clear();
    const pugi::xml_parse_result r = m_doc.load_file(path.c_str(), kParseFlags);
    std::string why;
    // pugixml is not a strict parser, so a tree it accepts still has to pass IsXmlWellFormed.
    if (!r || !IsXmlWellFormed(m_doc, why)) {
        // A true r means the parser was content and the second check failed, so the reason is in
        // why; otherwise why is empty and the parser's own text is used.
        m_lastError = r ? path + ": " + why : describe(r, path);
        // pugixml keeps what it parsed before an error; dropping that partial tree makes IsEmpty()
        // true after a failure.
        m_doc.reset();
        return false;
    }
    return true;
}

bool CXXmlHelper::LoadXml(const std::string& text)
{
    m_doc.reset();
    m_lastError.clear();
    // load_buffer parses a copy, so text need not outlive the call.
    const pugi::xml_parse_result r = m_doc.load_buffer(text.data(), text.size(), kParseFlags);
    std::string why;
    if (!r || !IsXmlWellFormed(m_doc, why)) {
        m_lastError = r ? why : describe(r, "XML text");
        m_doc.reset();
        return false;
    }
    return true;
}

bool CXXmlHelper::Save(const std::string& path) const
{
    m_lastError.clear();
    std::ostringstream out;
    // The flag holds back the default declaration pugixml would add by itself; a declaration node
    // in the tree is still written.
    m_doc.save(out, "\t", pugi::format_default | pugi::format_no_declaration, pugi::encoding_utf8);
    std::string why;
    if (!platform::ReplaceFileText(path, out.str(), &why)) {
        m_lastError = why;
        return false;
    }
    return true;
}

std::string CXXmlHelper::str(const std::string& prefix) const
{
    std::ostringstream out;
    // Raw format adds no indentation or line breaks, unlike Save.
    m_doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return prefix + out.str();
}

XmlNode CXXmlHelper::CreateProcessInstruction(const std::string& target, const std::string& data)
{
    // "xml" is the declaration; it must stand first.
    if (target == "xml") {
        // An existing declaration is reused, so a second call updates its attributes and does not
        // add another one.
        XmlNode decl = m_doc.first_child().type() == pugi::node_declaration ? m_doc.first_child()
                                                                             : m_doc.prepend_child(pugi::node_declaration);
        // "version='1.0' encoding='UTF-8'" into attributes
        std::string rest = data;
        // Each pass takes one name='value' off the front. For "version='1.0' encoding='UTF-8'" eq
        // is 7 and close is 12, so the value is the 3 characters from 9, "1.0", and "
        // encoding='UTF-8'" remains. Malformed data ends the loop and keeps the attributes already
        // set.
        while (!rest.empty()) {
            const auto eq = rest.find('=');
            if (eq == std::string::npos || eq + 1 >= rest.size()) break;
            std::string name = rest.substr(0, eq);
            // For a name of blanks alone this erases everything; npos + 1 on the next line then
            // wraps to 0, a valid position in the empty string.
            name.erase(0, name.find_first_not_of(' '));
            name.erase(name.find_last_not_of(' ') + 1);
            const char quote = rest[eq + 1];
            if (quote != '\'' && quote != '"') break;
            const auto close = rest.find(quote, eq + 2);
            if (close == std::string::npos) break;
            const std::string value = rest.substr(eq + 2, close - eq - 2);
            if (!name.empty()) {
                pugi::xml_attribute a = decl.attribute(name.c_str());
                if (!a) a = decl.append_attribute(name.c_str());
                a.set_value(value.c_str());
            }
            rest = rest.substr(close + 1);
        }
        return decl;
    }
    // Other instructions go before the document element.
    XmlNode root = m_doc.document_element();
    // Several instructions keep the order of their calls. Without a document element the
    // instruction is appended, and a root created later follows it.
    XmlNode pi = root ? m_doc.insert_child_before(pugi::node_pi, root) : m_doc.append_child(pugi::node_pi);
    pi.set_name(target.c_str());
    pi.set_value(data.c_str());
    return pi;
}

XmlNode CXXmlHelper::CreateNode(const std::string& name, XmlNode parent)
{
    if (name.empty()) return {};
    if (!parent) {
        // XML allows one document element, so a second parentless node is refused.
        if (m_doc.document_element()) {
            m_lastError = "the document already has a document element";
            return {};
        }
        return m_doc.append_child(name.c_str());
    }
    return parent.append_child(name.c_str());
}

bool CXXmlHelper::SetAttrValue(XmlNode node, const std::string& name, const std::string& value)
{
    // Declarations can carry attributes in pugixml too, but this method accepts elements alone.
    if (!node || node.type() != pugi::node_element || name.empty()) return false;
    pugi::xml_attribute a = node.attribute(name.c_str());
    // Overwriting an attribute that is there keeps its name unique within the element.
    if (!a) a = node.append_attribute(name.c_str());
    return a.set_value(value.c_str());
}

bool CXXmlHelper::SetAttrValue(XmlNode node, const std::string& name, long long value)
{
    return SetAttrValue(node, name, std::to_string(value));
}

bool CXXmlHelper::SetNodeValue(XmlNode node, const std::string& value)
{
    if (!node || node.type() != pugi::node_element) return false;
    // pugixml sets the first text child, or adds one, and leaves child elements in place. An empty
    // value counts as success whatever set() answers.
    return node.text().set(value.c_str()) || value.empty();
}

XmlNode CXXmlHelper::SetNodeValue(XmlNode parent, const std::string& name, const std::string& value)
{
    if (!parent || name.empty()) return {};
    // With several children of this name, the first one gets the text.
    XmlNode child = parent.child(name.c_str());
    if (!child) child = parent.append_child(name.c_str());
    if (!SetNodeValue(child, value)) return {};
    return child;
}

// Returns the element at the end of the path. "request sessionId" on an empty document creates
// both elements; if the document element has another name, the result is null and nothing is
// created.
XmlNode CXXmlHelper::EnsurePath(const std::string& path)
{
    const std::vector<std::string> names = StlHelper::splitString(path);
    if (names.empty()) return {};
    XmlNode node = m_doc.document_element();
    if (!node) {
        node = m_doc.append_child(names[0].c_str());
    } else if (names[0] != node.name()) {
        m_lastError = "the document element is not " + names[0];
        return {};
    }
    for (std::size_t i = 1; i < names.size(); ++i) {
        // Among siblings of the same name the first is followed, so a path cannot reach a later
        // one.
        XmlNode child = node.child(names[i].c_str());
        node = child ? child : node.append_child(names[i].c_str());
    }
    return node;
}

bool CXXmlHelper::SetNodeAttr(const std::string& path, const std::string& attr, const std::string& value)
{
    // A null node from EnsurePath makes SetAttrValue answer false, so no check is needed here.
    return SetAttrValue(EnsurePath(path), attr, value);
}

bool CXXmlHelper::SetNodeValue(const std::string& path, const std::string& value)
{
    return SetNodeValue(EnsurePath(path), value);
}

XmlNode CXXmlHelper::GetNode(const std::string& path) const
{
    const std::vector<std::string> names = StlHelper::splitString(path);
    XmlNode node = m_doc.document_element();
    if (names.empty() || !node || names[0] != node.name()) return {};
    // The walk ends at the first missing name, and the null handle is then the answer.
    for (std::size_t i = 1; i < names.size() && node; ++i) node = node.child(names[i].c_str());
    return node;
}

XmlNode CXXmlHelper::GetChildNode(XmlNode parent, const std::string& name) const
{
    if (!parent) return {};
    // Text, comments and instructions between elements are skipped; an empty name accepts any
    // element.
    for (XmlNode c = parent.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && (name.empty() || name == c.name())) return c;
    return {};
}

XmlNode CXXmlHelper::GetNextNode(XmlNode node, const std::string& name) const
{
    if (!node) return {};
    // Uses the same filter as GetChildNode, so calling that once and then this with the same name
    // visits the matching children in document order.
    for (XmlNode c = node.next_sibling(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && (name.empty() || name == c.name())) return c;
    return {};
}

std::vector<XmlNode> CXXmlHelper::SelectNodes(const std::string& xpath) const
{
    std::vector<XmlNode> out;
    m_lastError.clear();
    // pugixml throws both for a syntax error and for an expression that yields no node set, such
    // as "count(//user)"; either way the list stays empty.
    try {
        const pugi::xpath_query query(xpath.c_str());
        // An attribute match such as "//user/@name" has no node of its own and is left out.
        for (const pugi::xpath_node& n : query.evaluate_node_set(m_doc))
            if (n.node()) out.push_back(n.node());
    } catch (const pugi::xpath_exception& e) {
        m_lastError = std::string("bad XPath ") + xpath + ": " + e.what();
    }
    return out;
}

XmlNode CXXmlHelper::SelectNode(const std::string& xpath) const
{
    const std::vector<XmlNode> nodes = SelectNodes(xpath);
    return nodes.empty() ? XmlNode() : nodes.front();
}

std::string CXXmlHelper::GetNodeValue(XmlNode node)
{
    return node ? node.text().get() : "";
}

bool CXXmlHelper::GetNodeValue(XmlNode parent, const std::string& name, std::string& out)
{
    if (!parent) return false;
    const XmlNode child = parent.child(name.c_str());
    if (!child) return false;
    // A child that exists but holds no text gives true and "", which tells it apart from a missing
    // one.
    out = child.text().get();
    return true;
}

std::string CXXmlHelper::GetNodeAttr(XmlNode node, const std::string& name)
{
    // A missing attribute and an empty one both give ""; the overload with out tells them apart.
    return node ? node.attribute(name.c_str()).value() : "";
}

bool CXXmlHelper::GetNodeAttr(XmlNode node, const std::string& name, std::string& out)
{
    if (!node) return false;
    const pugi::xml_attribute a = node.attribute(name.c_str());
    if (!a) return false;
    out = a.value();
    return true;
}

bool CXXmlHelper::GetNodeAttr(XmlNode node, const std::string& name, int& out)
{
    std::string text;
    // Empty text must be refused here, because strtol would give 0 with end at the terminator and
    // so pass the test below.
    if (!GetNodeAttr(node, name, text) || text.empty()) return false;
    // strtol sets errno on overflow but does not clear it on success.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // "12x" stops at 'x' and is refused. The range test matters where long has 64 bits:
    // "2147483648" fits there but not in an int.
    if (errno != 0 || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int>(v);
    return true;
}
