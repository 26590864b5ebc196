#pragma once
// One block of an analysis task ("Targets", "Scopes", "Filters"): element
// type to element names, names in the order they were added, each once.
// Whether the block goes into the task file is its serialize flag.
#include "outside/basekit/QXGuid2.h"

#include <list>
#include <map>
#include <string>

class CXXmlHelper;

class AnalysisTaskBlock {
public:
    using Elements = std::map<int, std::list<std::string>>;

    AnalysisTaskBlock(const char* firstName, const char* secondName, bool serialize);
    AnalysisTaskBlock(const AnalysisTaskBlock&) = default;
    AnalysisTaskBlock& operator=(const AnalysisTaskBlock&) = default;
    virtual ~AnalysisTaskBlock();

    const std::string& GetFirstName() const { return firstName; }
    const std::string& GetSecondName() const { return secondName; }
    bool CanSerialize() const { return serialize; }
    void SetSerialize(bool on) { serialize = on; }
    // The block type of the block name, -1 for an unknown name.
    int GetType() const;

    void AddElement(int type, const std::string& name);
    void RemoveElement(int type, const std::string& name);
    void RenameElement(int type, const std::string& oldName, const std::string& newName);
    void RemoveAllElements(int type);
    void Clear() { elements.clear(); }
    void SetElements(const Elements& map);
    Elements GetElements() const { return elements; }
    std::list<std::string> GetElements(int type) const;
    bool IsMyElement(int type, const std::string& name) const;
    bool IsMyElement(int type, const QXGuid2& id) const;
    // No type holds a name (types with empty lists do not count).
    bool IsEmpty() const;

    // Names and elements (types with empty lists do not count); the
    // serialize flag takes no part.
    bool operator==(const AnalysisTaskBlock& other) const;

    // The block's part of the task file (under the "AnalysisTask" element).
    bool Save(CXXmlHelper& xml) const;
    // True when the block does not serialize or an item element was found.
    // A block element without items is remembered and written again.
    bool Load(CXXmlHelper& xml);

private:
    std::string firstName;
    std::string secondName;
    Elements elements;
    bool serialize;
    bool readWithoutItems = false;
};
