/*
 * Ties a list of documents to the files of one folder. Load rebuilds the list from the files that
 * have the set extension, AddChild finds a free path for a new document and can save it, and
 * DeleteWithFiles removes the file before the child. The folder and the extension must be set
 * before Load, or nothing is read. Load collects one error per file, while adding and deleting
 * leave a single text in m_lastError.
 */
#include "outside/docbase/FolderDocumentManager.h"

#include "outside/basekit/Pathname.h"
#include "outside/basekit/SafePath.h"
#include "outside/docbase/NodeRegistry.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace docbase {

FolderDocumentManager::FolderDocumentManager(int nodeType, const std::string& name, NodeId id)
    : DocumentManager(nodeType)
{
    SetName(name);
    SetGuid(id);
}

FolderDocumentManager::~FolderDocumentManager() = default;

void FolderDocumentManager::SetChildType(int nodeType, const std::string& extension)
{
    m_childType = nodeType;
    m_childExtension = extension;
}

std::string FolderDocumentManager::MakeChildPath(const std::string& name, const std::string& extension) const
{
    if (m_folder.empty())
        return "";
    std::string base = SafePath::MakeComponent(name);
    // A name that cannot be a file name at all ("", "..", too long) still
    // gets a file; the document keeps its name.
    if (base.empty())
        base = "unnamed";
    // The children are checked as well as the disk, because a document added without saving
    // already has a path but no file yet.
    auto taken = [this](const std::string& path) {
        std::error_code ec;
        if (fs::exists(path, ec))
            return true;
        for (std::size_t i = 0; i < GetChildCount(); ++i)
            if (auto* d = dynamic_cast<Document*>(GetChild(i)); d && d->GetFullName() == path)
                return true;
        return false;
    };
    // For base "core" and extension ".xmap" this tries core.xmap, then core_2.xmap, up to
    // core_9999.xmap. When all are taken the answer is empty.
    for (int n = 1; n < 10000; ++n) {
        const std::string file = (n == 1 ? base : base + "_" + std::to_string(n)) + extension;
        std::string path;
        if (!SafePath::JoinInside(m_folder, file, path))
            return "";
        if (!taken(path))
            return path;
    }
    return "";
}

bool FolderDocumentManager::AddChild(std::unique_ptr<Document> document, bool save)
{
    if (!document)
        return false;
    if (document->GetFullName().empty()) {
        // Only a SerializableDocument knows its extension; any other document gets a file name
        // without one.
        auto* sd = dynamic_cast<SerializableDocument*>(document.get());
        document->SetFullName(MakeChildPath(document->GetName(), sd ? sd->GetExtension() : ""));
    }
    bool saved = true;
    if (save && document->GetFullName().empty()) {
        saved = false;
        m_lastError = "The manager has no folder for " + document->GetName();
    } else if (save) {
        std::error_code ec;
        fs::create_directories(m_folder, ec);
        saved = document->Save();
        if (!saved)
            m_lastError = document->GetLastErrorText();
    }
    // Passes false because the save was already tried above; true would write the file a second
    // time.
    DocumentManager::AddChild(std::move(document), false);
    return saved;
}

bool FolderDocumentManager::Load(bool headOnly)
{
    // Loading again replaces the list, so no file appears twice, but changes not yet saved in the
    // children are lost.
    ClearChildren();
    m_loadErrors.clear();
    if (!m_folder.empty()) {
        std::error_code ec;
        fs::create_directories(m_folder, ec);
        for (const std::string& path : Pathname::dirContents(m_folder)) {
            if (!fs::is_regular_file(path, ec) || m_childExtension.empty() ||
                Pathname::fileExt(path) != m_childExtension)
                continue;
            std::unique_ptr<Node> node = NodeRegistry::Instance().Create(m_childType);
            // The cast only looks at the object and node keeps ownership, so each continue below
            // destroys a document that could not be read.
            auto* doc = dynamic_cast<SerializableDocument*>(node.get());
            if (!doc) {
                m_loadErrors.push_back(path + ": no document kind is registered for its type");
                continue;
            }
            doc->SetFullName(path);
            if (!(headOnly ? doc->LoadHead() : doc->Load())) {
                m_loadErrors.push_back(path + ": " + doc->GetLastErrorText());
                continue;
            }
            // The static_cast is valid because the dynamic_cast above proved the type. The base
            // AddChild is named so that a file just read is neither given a new path nor written
            // back.
            DocumentManager::AddChild(std::unique_ptr<Document>(static_cast<SerializableDocument*>(node.release())),
                                      false);
        }
    }
    OnAfterLoad();
    return m_loadErrors.empty();
}

bool FolderDocumentManager::DeleteWithFiles(NodeId id)
{
    Node* child = FindChild(id);
    if (!child) {
        m_lastError = "No such document.";
        return false;
    }
    // The more specific type is tested first, since a SerializableDocument is also a Document and
    // would otherwise skip its own DeleteFile. A file that is already missing does not block the
    // removal.
    if (auto* doc = dynamic_cast<SerializableDocument*>(child); doc && !doc->GetFullName().empty()) {
        std::error_code ec;
        if (fs::exists(doc->GetFullName(), ec) && !doc->DeleteFile()) {
            m_lastError = doc->GetLastErrorText();
            return false;
        }
    } else if (auto* plain = dynamic_cast<Document*>(child); plain && !plain->GetFullName().empty()) {
        std::error_code ec;
        if (fs::exists(plain->GetFullName(), ec) && !fs::remove(plain->GetFullName(), ec)) {
            m_lastError = "Cannot delete " + plain->GetFullName();
            return false;
        }
    }
    RemoveChild(child);
    return true;
}

void FolderDocumentManager::ClearChildren()
{
    // The qualified call bypasses virtual dispatch.
    DocumentManager::Clear();
}

} // namespace docbase
