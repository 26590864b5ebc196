#include "outside/docbase/DocumentManager.h"

#include "platform/core/TextHelpers.h"

#include <filesystem>

namespace docbase {

bool DocumentManager::AddChild(std::unique_ptr<Document> document, bool save)
{
    if (!document)
        return false;
    // A document whose save fails is kept all the same: dropping it would
    // lose what it holds.
    const bool saved = !save || document->GetFullName().empty() || document->Save();
    Node::AddChild(std::move(document));
    return saved;
}

Document* DocumentManager::GetByName(const std::string& name, bool caseSensitive) const
{
    for (std::size_t i = 0; i < GetChildCount(); ++i) {
        auto* doc = dynamic_cast<Document*>(GetChild(i));
        if (doc && (caseSensitive ? doc->GetName() == name : platform::iequals(doc->GetName(), name)))
            return doc;
    }
    return nullptr;
}

Document* DocumentManager::GetByKey(NodeId id) const { return dynamic_cast<Document*>(FindChild(id)); }

bool DocumentManager::DeleteImmediately(NodeId id)
{
    Node* child = FindChild(id);
    if (!child)
        return false;
    // The file goes first: a file that cannot be deleted keeps its document.
    if (auto* doc = dynamic_cast<Document*>(child); doc && !doc->GetFullName().empty()) {
        std::error_code ec;
        std::filesystem::remove(doc->GetFullName(), ec);
        if (ec)
            return false;
    }
    RemoveChild(child);
    return true;
}

bool DocumentManager::Load(bool)
{
    OnAfterLoad();
    return true;
}

void DocumentManager::Clear()
{
    while (GetChildCount() > 0)
        RemoveChild(GetChild(GetChildCount() - 1));
}

} // namespace docbase
