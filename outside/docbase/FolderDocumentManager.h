#pragma once
// A document manager whose documents are the files of one folder: files of
// one node type, told apart by their extension, made through the node
// registry when the folder is loaded. Documents added with a place get a file
// name in the folder from their name; deleting one goes through its file
// object, so what the document keeps beside its file goes with it.
#include "outside/docbase/DocumentManager.h"
#include "outside/docbase/SerializableDocument.h"

#include <memory>
#include <string>
#include <vector>

namespace docbase {

class FolderDocumentManager : public DocumentManager {
public:
    FolderDocumentManager(int nodeType, const std::string& name, NodeId id);
    ~FolderDocumentManager() override;

    // The folder of the documents' files (created by Load when missing).
    void SetFolder(const std::string& folder) { m_folder = folder; }
    const std::string& GetFolder() const { return m_folder; }
    // The node type of the documents and the extension of their files.
    void SetChildType(int nodeType, const std::string& extension);
    int GetChildType() const { return m_childType; }

    // A document without a full name gets one in the folder first (its name
    // made one safe file name, numbered when taken). With save it is saved;
    // when that save fails the document is added all the same, still marked
    // modified, and the answer is false (also when there is no folder).
    bool AddChild(std::unique_ptr<Document> document, bool save) override;
    // The path a new document of that name would get in the folder; empty
    // without a folder.
    std::string MakeChildPath(const std::string& name, const std::string& extension) const;

    // Reads every document file of the folder (the node registry makes each
    // by the child type); a file that cannot be read is left out and listed
    // in GetLoadErrors. Then OnAfterLoad. False when a file was left out.
    bool Load(bool headOnly = false) override;
    const std::vector<std::string>& GetLoadErrors() const { return m_loadErrors; }

    // Removes the child and deletes its file with its file object. When a
    // file exists and cannot be deleted, the child stays and the answer is
    // false (the reason in GetLastErrorText).
    bool DeleteWithFiles(NodeId id);
    const std::string& GetLastErrorText() const { return m_lastError; }

protected:
    // Destroys every child without running a kind's own Clear.
    void ClearChildren();

private:
    std::string m_folder;
    int m_childType = 0;
    std::string m_childExtension;
    std::vector<std::string> m_loadErrors;
    std::string m_lastError;
};

} // namespace docbase
