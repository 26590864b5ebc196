#pragma once
// The document of the document/view trio: the data of one open file, shown by one or more views.
//
// Ownership: a document belongs to its MultiDocTemplate (its QObject parent), which lists it while it
// is open. Views are owned by their child frames, never by the document; the document only lists
// them. When the last view goes and the document is auto-delete, the document closes itself
// (OnCloseDocument), leaves its template's list at once and is deleted later by the event loop, so
// that a close started from inside a view or frame handler never deletes the caller under it.
// GUI thread only.
#include "platform/core/WinTypes.h"
#include "platform/ui/CmdTarget.h"

#include <QObject>
#include <QString>

#include <vector>

namespace platform {

class ChildFrame;
class MultiDocTemplate;
class View;

class Document : public QObject, public CmdTarget {
    Q_OBJECT
public:
    explicit Document(QObject* parent = nullptr);
    ~Document() override;

    // Path and title. SetPathName makes the path absolute, sets the title to the file name and, with
    // addToRecent, enters the path in the template's recent-file list.
    const QString& GetPathName() const { return m_pathName; }
    virtual void SetPathName(const QString& path, bool addToRecent = true);
    // Forgets the path (a new, never saved document).
    void ClearPathName();
    const QString& GetTitle() const { return m_title; }
    virtual void SetTitle(const QString& title);

    // The modified flag: true when the document holds changes that are not saved.
    virtual bool IsModified() const;
    virtual void SetModifiedFlag(bool modified = true);

    // Whether the document deletes itself when its last view goes (default true).
    bool IsAutoDelete() const { return m_autoDelete; }
    void SetAutoDelete(bool autoDelete) { m_autoDelete = autoDelete; }

    MultiDocTemplate* GetDocTemplate() const { return m_template; }

    // Views, in the order they were added. A view joins through View::SetDocument.
    const std::vector<View*>& GetViews() const { return m_views; }
    View* GetFirstView() const { return m_views.empty() ? nullptr : m_views.front(); }
    // The distinct child frames that show this document's views.
    std::vector<ChildFrame*> GetFrames() const;
    // Calls OnUpdate of every view but sender.
    void UpdateAllViews(View* sender, LPARAM hint = 0, QObject* hintObject = nullptr);

    // Life cycle, called by the template and the frames.
    // New, empty document: DeleteContents and a clear modified flag. False refuses the new document.
    virtual bool OnNewDocument();
    // Reads the file. The base checks only that the file can be read, empties the document and
    // clears the modified flag; a document type overrides it to read its format. False refuses the
    // file: the template then destroys the half-made window and this document.
    virtual bool OnOpenDocument(const QString& path);
    // Writes the file. The base cannot write anything and answers false; a document type overrides it,
    // writes for real and clears the modified flag.
    virtual bool OnSaveDocument(const QString& path);
    // Closes every frame showing the document, empties it, leaves the template and (when auto-delete)
    // deletes it later. Safe to call more than once.
    virtual void OnCloseDocument();
    // Frees the document's data; called before new contents come in and at close.
    virtual void DeleteContents();

    // Asks the user, when modified, whether to save ("Save changes to %1?", Yes/No/Cancel, through
    // the message-box seam). Yes saves (false when the save fails), No discards, Cancel refuses.
    virtual bool SaveModified();
    // Whether frame may close: when it is the document's last frame the user is asked to save.
    virtual bool CanCloseFrame(ChildFrame* frame);

    // Saves to path; an empty path asks the user for one (the template's save-as prompt). With
    // replace, a successful save makes path the document's path. False when refused or failed; the
    // document's path is unchanged then.
    bool DoSave(const QString& path, bool replace = true);
    // File > Save: Save As when the document has no path yet or its file is read-only.
    bool DoFileSave();

    // True once OnCloseDocument has started.
    bool IsClosing() const { return m_closing; }

    // Called by the views.
    void AddView(View* view);
    void RemoveView(View* view);

signals:
    void titleChanged(const QString& title);
    void pathNameChanged(const QString& path);
    void modifiedChanged(bool modified);

protected:
    // After a view joined or left; the base closes an auto-delete document that has no view left.
    virtual void OnChangedViewList();

private:
    friend class MultiDocTemplate;
    void setTemplate(MultiDocTemplate* docTemplate) { m_template = docTemplate; }
    void updateFrameTitles();

    QString m_pathName;
    QString m_title;
    bool m_modified = false;
    bool m_autoDelete = true;
    bool m_closing = false;
    MultiDocTemplate* m_template = nullptr;
    std::vector<View*> m_views;
};

} // namespace platform
