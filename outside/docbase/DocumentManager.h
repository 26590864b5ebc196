#pragma once
// A node that holds documents of one kind as its children: adds them, finds
// them by name or id, deletes them with their files. Load and Clear are
// virtual so that a manager of a given kind can read its documents and keep
// its own registers; OnAfterLoad runs at the end of Load.
#include "outside/docbase/Document.h"

#include <memory>
#include <string>

namespace docbase {

class DocumentManager : public Node {
public:
    explicit DocumentManager(int nodeType = 0) : Node(nodeType) {}

    // Takes ownership. With save, the document is saved first when it has a
    // full name; false when that save fails (the document is kept).
    virtual bool AddChild(std::unique_ptr<Document> document, bool save);
    // The first child of that name (ignoring case unless caseSensitive).
    Document* GetByName(const std::string& name, bool caseSensitive = false) const;
    Document* GetByKey(NodeId id) const;
    // Deletes the child's file, then the child; false when it is not a
    // child or its file cannot be deleted (the child then stays).
    virtual bool DeleteImmediately(NodeId id);

    // The base loads nothing (documents are added by the caller) and calls
    // OnAfterLoad.
    virtual bool Load(bool force = false);
    // Destroys every child; their files stay.
    virtual void Clear();

protected:
    virtual void OnAfterLoad() {}
};

} // namespace docbase
