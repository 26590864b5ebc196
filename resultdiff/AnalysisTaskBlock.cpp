/*
 * Keeps the element names of one task block in a map from element type to list and moves them to
 * and from the task's XML. Edits work on the lists in memory, while Save and Load do nothing for a
 * block whose serialize flag is off. Removing names one at a time can leave a type with an empty
 * list, and the comparison, IsEmpty and Save all treat such a type as holding nothing. Save
 * expects the "AnalysisTask" element to be in the document already.
 */
#include "resultdiff/AnalysisTaskBlock.h"

#include "outside/basekit/CXXmlHelper.h"
#include "resultdiff/AnalysisTask.h"

#include <algorithm>
#include <cstdlib>

AnalysisTaskBlock::AnalysisTaskBlock(const char* first, const char* second, bool ser)
    : firstName(first ? first : ""), secondName(second ? second : ""), serialize(ser)
{
}

AnalysisTaskBlock::~AnalysisTaskBlock() = default;

int AnalysisTaskBlock::GetType() const
{
    // The type is not stored but looked up from the first name, with exact case.
    return AnalysisTask::GetBlockType(firstName.c_str());
}

void AnalysisTaskBlock::AddElement(int type, const std::string& name)
{
    // Indexing creates an empty list for a type seen for the first time. The linear search then
    // keeps a repeated name out: adding "a", "b", "a" leaves "a", "b".
    std::list<std::string>& names = elements[type];
    if (std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(name);
}

void AnalysisTaskBlock::RemoveElement(int type, const std::string& name)
{
    auto it = elements.find(type);
    if (it == elements.end())
        return;
    auto n = std::find(it->second.begin(), it->second.end(), name);
    // Only the name goes. The type keeps its entry even when the list becomes empty, whereas
    // RemoveAllElements drops the entry itself.
    if (n != it->second.end())
        it->second.erase(n);
}

void AnalysisTaskBlock::RenameElement(int type, const std::string& oldName, const std::string& newName)
{
    auto it = elements.find(type);
    if (it == elements.end())
        return;
    auto n = std::find(it->second.begin(), it->second.end(), oldName);
    // Overwriting in place keeps the name's position, which counts because lists compare in order.
    if (n != it->second.end())
        *n = newName;
}

void AnalysisTaskBlock::RemoveAllElements(int type)
{
    elements.erase(type);
}

void AnalysisTaskBlock::SetElements(const Elements& map)
{
    if (&map != &elements)
        elements = map;
}

std::list<std::string> AnalysisTaskBlock::GetElements(int type) const
{
    auto it = elements.find(type);
    return it == elements.end() ? std::list<std::string>() : it->second;
}

bool AnalysisTaskBlock::IsMyElement(int type, const std::string& name) const
{
    auto it = elements.find(type);
    return it != elements.end() && std::find(it->second.begin(), it->second.end(), name) != it->second.end();
}

bool AnalysisTaskBlock::IsMyElement(int type, const QXGuid2& id) const
{
    // Matches only names stored in exactly the text form that ToString(0) gives, as the comparison
    // is by characters.
    return IsMyElement(type, id.ToString(0));
}

bool AnalysisTaskBlock::IsEmpty() const
{
    return std::all_of(elements.begin(), elements.end(), [](const auto& e) { return e.second.empty(); });
}

namespace {

// An element type with an empty list holds no element: the file does not keep
// it, so a task read back from its file must still compare equal.
AnalysisTaskBlock::Elements WithoutEmptyLists(const AnalysisTaskBlock::Elements& elements)
{
    AnalysisTaskBlock::Elements out;
    for (const auto& e : elements)
        if (!e.second.empty())
            out.insert(e);
    return out;
}

} // namespace

bool AnalysisTaskBlock::operator==(const AnalysisTaskBlock& other) const
{
    // With these copies {1: [a], 2: []} equals {1: [a]}, but {1: [a, b]} differs from {1: [b, a]}.
    // The readWithoutItems mark takes no part.
    return firstName == other.firstName && secondName == other.secondName &&
           WithoutEmptyLists(elements) == WithoutEmptyLists(other.elements);
}

bool AnalysisTaskBlock::Save(CXXmlHelper& xml) const
{
    // A map entry with an empty list still makes elements non-empty, so {2: []} writes the block
    // element with no item inside.
    if (!serialize || (elements.empty() && !readWithoutItems))
        return true;
    XmlNode root = xml.GetNode("AnalysisTask");
    XmlNode block = xml.CreateNode(firstName, root);
    // The map yields types in ascending order, so equal contents give the same item order. {2: [a,
    // b]} becomes one item of Type 2 with two Element children.
    for (const auto& [type, names] : elements) {
        if (names.empty())
            continue;
        XmlNode item = xml.CreateNode(secondName, block);
        xml.SetAttrValue(item, "Type", std::to_string(type));
        for (const std::string& name : names) {
            XmlNode element = xml.CreateNode("Element", item);
            xml.SetAttrValue(element, "Name", name);
        }
    }
    return true;
}

namespace {

// The leading decimal digits with an optional sign; 0 without digits.
int LeadingInt(const std::string& text)
{
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

} // namespace

bool AnalysisTaskBlock::Load(CXXmlHelper& xml)
{
    if (!serialize)
        return true;
    const std::vector<XmlNode> items = xml.SelectNodes("//AnalysisTask/" + firstName + "/" + secondName);
    if (items.empty()) {
        // A block element without items is written again as it was read.
        if (!xml.SelectNodes("//AnalysisTask/" + firstName).empty())
            readWithoutItems = true;
        return false;
    }
    for (const XmlNode& item : items) {
        std::list<std::string> names;
        for (XmlNode e = xml.GetChildNode(item, "Element"); e; e = xml.GetNextNode(e, "Element"))
            names.push_back(CXXmlHelper::GetNodeAttr(e, "Name"));
        // The list is assigned whole, so reading the same file twice does not double its names. A
        // Type text without digits lands under type 0.
        elements[LeadingInt(CXXmlHelper::GetNodeAttr(item, "Type"))] = std::move(names);
    }
    return true;
}
