#pragma once
// The multiple-document template: makes documents with their child frame and view for one document
// type (a resource id names the type), opens files into them and lists the open documents.
//
// Ownership: the template owns its open documents (QObject children). Frames go to the main frame's
// MDI area. OpenDocumentFile either returns a complete document shown in a frame or nullptr with
// nothing left behind. GUI thread only.
#include "platform/core/WinTypes.h"
#include "platform/ui/CmdTarget.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class ChildFrame;
class Document;
class MainFrameBase;
class RecentFileList;
class View;

// The strings of a document type (what the resource string of the template holds).
struct DocStrings {
    QString docName = QStringLiteral("Untitled"); // base of new titles: docName + number
    QString filterName;                           // "Kel-map Files (*.xmap)"
    QString filterExt;                            // ".xmap"
    QString fileTypeId;                           // "Ferranox.XMap"
    QString fileTypeName;                         // shown for the type
};

class MultiDocTemplate : public QObject, public CmdTarget {
    Q_OBJECT
public:
    using DocumentFactory = std::function<std::unique_ptr<Document>()>;
    using FrameFactory = std::function<std::unique_ptr<ChildFrame>()>;
    using ViewFactory = std::function<std::unique_ptr<View>()>;
    // Asks the user for a file to save doc to (proposed: a suggested name); empty when cancelled.
    using SaveAsPrompt = std::function<QString(const Document& doc, const QString& proposed)>;

    MultiDocTemplate(UINT resourceId, DocumentFactory makeDocument, FrameFactory makeFrame,
                     ViewFactory makeView, QObject* parent = nullptr);
    ~MultiDocTemplate() override;

    // A template for the classes D (a Document), F (a ChildFrame) and V (a View), each made with
    // its default constructor.
    template <class D, class F, class V>
    static std::unique_ptr<MultiDocTemplate> Create(UINT resourceId, QObject* parent = nullptr)
    {
        return std::make_unique<MultiDocTemplate>(
            resourceId, [] { return std::unique_ptr<Document>(std::make_unique<D>()); },
            [] { return std::unique_ptr<ChildFrame>(std::make_unique<F>()); },
            [] { return std::unique_ptr<View>(std::make_unique<V>()); }, parent);
    }

    UINT GetResourceId() const { return m_resourceId; }
    const DocStrings& GetDocStrings() const { return m_strings; }
    void SetDocStrings(const DocStrings& strings) { m_strings = strings; }

    // Where new frames go; without a main frame no document can be shown and opening fails.
    void SetMainFrame(MainFrameBase* mainFrame) { m_mainFrame = mainFrame; }
    MainFrameBase* GetMainFrame() const { return m_mainFrame; }
    // The recent-file list that documents enter when they get a path (none: nothing is recorded).
    void SetRecentFileList(RecentFileList* list) { m_recent = list; }
    RecentFileList* GetRecentFileList() const { return m_recent; }
    // Replaces the file dialog of Save As (tests script it).
    void SetSaveAsPrompt(SaveAsPrompt prompt) { m_saveAsPrompt = std::move(prompt); }
    QString PromptSaveAs(const Document& doc, const QString& proposed) const;

    // Opens path: a document of that path that is open already is activated and returned; otherwise
    // a document, frame and view are made and the document reads the file. An empty path makes a new
    // document. nullptr when the document refuses the file (no window is left) or there is no main
    // frame.
    Document* OpenDocumentFile(const QString& path, bool makeVisible = true);
    Document* NewDocument(bool makeVisible = true) { return OpenDocumentFile(QString(), makeVisible); }
    // A second frame and view on an open document (Window > New Window); nullptr on failure.
    ChildFrame* CreateNewFrame(Document* document);

    // The open document whose file is path (same file after making both absolute), or nullptr.
    Document* FindDocument(const QString& path) const;
    std::vector<Document*> GetDocuments() const;
    int GetDocumentCount() const { return static_cast<int>(m_documents.size()); }

    // Asks each modified document to save; false when the user cancels one.
    bool SaveAllModified();
    // Closes every open document (no questions asked).
    void CloseAllDocuments();

    // Called by Document::SetPathName.
    void AddToRecentFileList(const QString& path);

private:
    friend class Document;
    void removeDocument(Document* document);
    ChildFrame* makeFrame(Document* document);

    UINT m_resourceId;
    DocumentFactory m_makeDocument;
    FrameFactory m_makeFrame;
    ViewFactory m_makeView;
    DocStrings m_strings;
    MainFrameBase* m_mainFrame = nullptr;
    RecentFileList* m_recent = nullptr;
    SaveAsPrompt m_saveAsPrompt;
    std::vector<Document*> m_documents; // open documents, owned as QObject children
    int m_untitledCount = 0;
};

} // namespace platform
