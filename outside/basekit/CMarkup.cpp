/*
 * Keeps a cursor of three pugixml node handles over one document and moves or builds relative to
 * it. SetDoc and Load both end in Parse, which resets the cursor, since handles into the previous
 * tree are no longer usable. The search methods step the handles forward, IntoElem and OutOfElem
 * shift them by one level, and the building methods insert at the cursor and move it onto the new
 * node. Throughout, m_main is a child of Parent() and m_child a child of m_main, and a null
 * m_parent means the top level.
 */
#include "outside/basekit/CMarkup.h"

#include "platform/core/FileText.h"

#include "outside/basekit/XmlWellFormed.h"

#include <sstream>

namespace {

// A text of blanks alone is kept; indentation between elements is not.
constexpr unsigned kParseFlags = pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single;

// Comparison is case-sensitive. A null node has another type, so it never matches.
bool matches(const pugi::xml_node& n, const std::string& name)
{
    return n.type() == pugi::node_element && (name.empty() || name == n.name());
}

// The next element after `after` among the children of parent (the first one
// when after is null).
pugi::xml_node nextElement(const pugi::xml_node& parent, const pugi::xml_node& after, const std::string& name)
{
    // The search does not wrap round. With children a, b, a and the first a as the start, looking
    // for "a" gives the third child, and the next search gives a null node.
    for (pugi::xml_node n = after ? after.next_sibling() : parent.first_child(); n; n = n.next_sibling())
        if (matches(n, name)) return n;
    return {};
}

// Joins text and CDATA pieces in document order. One child element makes the whole result empty,
// even when text stands before it.
std::string dataOf(const pugi::xml_node& n)
{
    if (!n) return {};
    std::string text;
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element) return {};
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) text += c.value();
    }
    return text;
}

} // namespace

// The argument is evaluated first, so m_doc already holds the new tree here. The cursor and saved
// positions still refer to the old one and are cleared before anything can use them.
bool CMarkup::Parse(pugi::xml_parse_result result)
{
    ResetPos();
    m_saved.clear();
    m_lastError.clear();
    std::string why;
    // The second check runs only on text that pugixml accepted; its reason then becomes the error,
    // without an offset.
    if (!result || !IsXmlWellFormed(m_doc, why)) {
        m_lastError = result ? why
                             : std::string(result.description()) + " at offset " + std::to_string(result.offset);
        // Drops whatever was parsed before the error, so IsWellFormed answers false as well.
        m_doc.reset();
        return false;
    }
    return true;
}

bool CMarkup::SetDoc(const std::string& text)
{
    m_doc.reset();
    if (text.empty()) {
        // nothing to read, but an empty document to build in
        ResetPos();
        m_saved.clear();
        m_lastError = "empty document";
        return false;
    }
    // load_buffer works on its own copy, so the caller's text need not outlive the call.
    return Parse(m_doc.load_buffer(text.data(), text.size(), kParseFlags));
}

bool CMarkup::Load(const std::string& path)
{
    m_doc.reset();
    return Parse(m_doc.load_file(path.c_str(), kParseFlags));
}

bool CMarkup::Save(const std::string& path) const
{
    // The text is complete in memory before the file is touched.
    std::ostringstream out;
    // The flag only stops pugixml from adding a declaration; one that was parsed is still written.
    // Comments and processing instructions are not, because the parse flags leave them out of the
    // tree.
    m_doc.save(out, "\t", pugi::format_default | pugi::format_no_declaration);
    return platform::ReplaceFileText(path, out.str());
}

std::string CMarkup::GetDoc() const
{
    std::ostringstream out;
    m_doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

pugi::xml_node CMarkup::Parent() const
{
    return m_parent ? m_parent : pugi::xml_node(m_doc);
}

void CMarkup::ResetPos()
{
    m_parent = m_main = m_child = pugi::xml_node();
}

// Keeps the parent, so the next FindElem starts again at its first child.
void CMarkup::ResetMainPos()
{
    m_main = m_child = pugi::xml_node();
}

bool CMarkup::FindElem(const std::string& name)
{
    const pugi::xml_node n = nextElement(Parent(), m_main, name);
    if (!n) return false;
    m_main = n;
    // The old child belongs to the element just left; keeping it would start the next child search
    // under the wrong parent.
    m_child = pugi::xml_node();
    return true;
}

bool CMarkup::FindChildElem(const std::string& name)
{
    // Without a current element, the first one under the parent becomes current.
    if (!m_main && !FindElem()) return false;
    const pugi::xml_node n = nextElement(m_main, m_child, name);
    if (!n) return false;
    m_child = n;
    return true;
}

bool CMarkup::IntoElem()
{
    if (!m_main) return false;
    m_parent = m_main;
    // A child found before becomes the current element, so the next FindElem starts after it.
    // Without one, m_main is null and the search starts at the first child.
    m_main = m_child;
    m_child = pugi::xml_node();
    return true;
}

// Exact reverse of IntoElem: the element left becomes the current child, so FindChildElem
// continues after it.
bool CMarkup::OutOfElem()
{
    if (!m_parent) return false;
    m_child = m_main;
    m_main = m_parent;
    const pugi::xml_node up = m_parent.parent();
    // The document node is stored as null because OutOfElem and AddElem recognise the top level by
    // a null m_parent.
    m_parent = up.type() == pugi::node_document ? pugi::xml_node() : up;
    return true;
}

std::string CMarkup::GetTagName() const
{
    return m_main ? m_main.name() : "";
}

std::string CMarkup::GetData() const
{
    return dataOf(m_main);
}

std::string CMarkup::GetChildData() const
{
    return dataOf(m_child);
}

std::string CMarkup::GetAttrib(const std::string& name) const
{
    // A missing attribute and an empty one both read as "".
    return m_main ? m_main.attribute(name.c_str()).value() : "";
}

std::string CMarkup::GetChildAttrib(const std::string& name) const
{
    return m_child ? m_child.attribute(name.c_str()).value() : "";
}

bool CMarkup::AddElem(const std::string& name, const std::string& data)
{
    if (name.empty()) return false;
    pugi::xml_node parent = Parent();
    // one document element only
    if (!m_parent && m_doc.document_element()) {
        m_lastError = "the document already has a document element";
        return false;
    }
    // Without a current element the new one goes last among the parent's children.
    const pugi::xml_node n = m_main ? parent.insert_child_after(name.c_str(), m_main) : parent.append_child(name.c_str());
    if (!n) return false;
    if (!data.empty()) n.text().set(data.c_str());
    m_main = n;
    m_child = pugi::xml_node();
    return true;
}

// The current element stays current; repeated calls line the new children up in call order.
bool CMarkup::AddChildElem(const std::string& name, const std::string& data)
{
    if (!m_main || name.empty()) return false;
    const pugi::xml_node n = m_child ? m_main.insert_child_after(name.c_str(), m_child)
                                     : m_main.append_child(name.c_str());
    if (!n) return false;
    if (!data.empty()) n.text().set(data.c_str());
    m_child = n;
    return true;
}

bool CMarkup::SetAttrib(const std::string& name, const std::string& value)
{
    if (!m_main || name.empty()) return false;
    pugi::xml_attribute a = m_main.attribute(name.c_str());
    // An existing attribute is overwritten, so a name is not added twice.
    if (!a) a = m_main.append_attribute(name.c_str());
    return a.set_value(value.c_str());
}

bool CMarkup::AddChildAttrib(const std::string& name, const std::string& value)
{
    if (!m_child || name.empty()) return false;
    pugi::xml_attribute a = m_child.attribute(name.c_str());
    if (!a) a = m_child.append_attribute(name.c_str());
    return a.set_value(value.c_str());
}

bool CMarkup::SetData(const std::string& data)
{
    if (!m_main) return false;
    // Checked in full before anything is removed, so a refusal leaves the element unchanged.
    for (pugi::xml_node c = m_main.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) return false;   // an element with children has no data
    while (m_main.first_child()) m_main.remove_child(m_main.first_child());
    return data.empty() || m_main.text().set(data.c_str());
}

// Saving under a name already used replaces that position. The entry survives RestorePos, so it
// can be restored repeatedly until the next SetDoc or Load.
bool CMarkup::SavePos(const std::string& name)
{
    m_saved[name] = Pos{m_parent, m_main, m_child};
    return true;
}

bool CMarkup::RestorePos(const std::string& name)
{
    const auto it = m_saved.find(name);
    if (it == m_saved.end()) return false;
    m_parent = it->second.parent;
    m_main = it->second.main;
    m_child = it->second.child;
    return true;
}
