/*
 * Keeps a document's path, title, modified flag and view list, and carries out its save and close
 * sequences. Frames are not stored: GetFrames derives them from the views, so title updates,
 * closing and the last-frame test all depend on the view list. DoFileSave picks the target for
 * DoSave, which takes over a new path only after OnSaveDocument succeeds. A close starts from a
 * direct call or from the last view leaving, and m_closing keeps the two from nesting.
 */
#include "platform/ui/Document.h"

#include "platform/ui/ChildFrame.h"
#include "platform/ui/MainFrameBase.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MultiDocTemplate.h"
#include "platform/ui/View.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace platform {

Document::Document(QObject* parent) : QObject(parent) {}

Document::~Document()
{
    // Views outlive a document only when it is deleted directly; they must not call back.
    for (View* view : m_views)
        view->detachDocument();
    if (m_template)
        m_template->removeDocument(this);
}

void Document::SetPathName(const QString& path, bool addToRecent)
{
    // cleanPath folds dot segments, so different spellings compare equal below: /a/b/../c.txt is
    // kept as /a/c.txt.
    const QString full = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const bool changed = full != m_pathName;
    m_pathName = full;
    // m_pathName is set before this call, so a slot of titleChanged that reads the path gets the
    // new one.
    SetTitle(QFileInfo(full).fileName());
    if (changed)
        emit pathNameChanged(m_pathName);
    if (addToRecent && m_template)
        m_template->AddToRecentFileList(m_pathName);
}

void Document::ClearPathName()
{
    if (m_pathName.isEmpty())
        return;
    m_pathName.clear();
    emit pathNameChanged(m_pathName);
}

void Document::SetTitle(const QString& title)
{
    if (title == m_title)
        return;
    m_title = title;
    updateFrameTitles();
    emit titleChanged(m_title);
}

bool Document::IsModified() const { return m_modified; }

void Document::SetModifiedFlag(bool modified)
{
    if (modified == m_modified)
        return;
    m_modified = modified;
    emit modifiedChanged(m_modified);
}

std::vector<ChildFrame*> Document::GetFrames() const
{
    std::vector<ChildFrame*> frames;
    for (View* view : m_views) {
        ChildFrame* frame = view->GetParentFrame();
        // Two views in one frame yield that frame once, at the place of its first view; a view
        // without a parent frame adds nothing.
        if (frame && std::find(frames.begin(), frames.end(), frame) == frames.end())
            frames.push_back(frame);
    }
    return frames;
}

void Document::UpdateAllViews(View* sender, LPARAM hint, QObject* hintObject)
{
    // A view may leave the list while it updates; walk a copy.
    const std::vector<View*> views = m_views;
    for (View* view : views) {
        // The lookup compares addresses only, so a view that left the list during the walk is not
        // dereferenced.
        if (view != sender && std::find(m_views.begin(), m_views.end(), view) != m_views.end())
            view->OnUpdate(sender, hint, hintObject);
    }
}

bool Document::OnNewDocument()
{
    DeleteContents();
    // With the path empty, the next DoFileSave asks the user for a name.
    ClearPathName();
    SetModifiedFlag(false);
    return true;
}

bool Document::OnOpenDocument(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Emptied only after the file has opened, so an unreadable file leaves the present contents
    // alone.
    DeleteContents();
    SetModifiedFlag(false);
    return true;
}

bool Document::OnSaveDocument(const QString&)
{
    // Nothing here knows how to write this document; claiming success would lose the user's work.
    return false;
}

void Document::OnCloseDocument()
{
    if (m_closing)
        return;
    // Set before any frame or view is touched: a view leaving during the close then reaches
    // OnChangedViewList without starting a second one.
    m_closing = true;

    // Frames are deleted later: this may run inside one of their own close handlers.
    for (ChildFrame* frame : GetFrames())
        frame->CloseLater();
    for (View* view : m_views)
        view->detachDocument();
    // The list is cleared only after the frames were told to close, since GetFrames finds them
    // through it.
    m_views.clear();

    DeleteContents();
    if (m_template)
        m_template->removeDocument(this);
    if (m_autoDelete)
        deleteLater();
}

void Document::DeleteContents() {}

bool Document::SaveModified()
{
    if (!IsModified())
        return true;
    const QString name = m_pathName.isEmpty() ? m_title : QFileInfo(m_pathName).fileName();
    QWidget* parent = nullptr;
    if (m_template && m_template->GetMainFrame())
        parent = m_template->GetMainFrame();
    const int answer = MessageBox(parent, QStringLiteral("Save changes to %1?").arg(name), QString(),
                                  MB_YESNOCANCEL | MB_ICONQUESTION);
    switch (answer) {
    case IDYES:
        return DoFileSave();
    case IDNO:
        return true;
    // Cancel and any unexpected answer count as a refusal, so changes are dropped only on an
    // explicit No.
    default:
        return false;
    }
}

bool Document::CanCloseFrame(ChildFrame* frame)
{
    const std::vector<ChildFrame*> frames = GetFrames();
    // While another frame still shows the document, closing this one loses nothing and no question
    // is asked.
    const bool other = std::any_of(frames.begin(), frames.end(), [frame](ChildFrame* f) { return f != frame; });
    if (other)
        return true;
    return SaveModified();
}

bool Document::DoSave(const QString& path, bool replace)
{
    QString target = path;
    if (target.isEmpty()) {
        if (!m_template)
            return false;
        QString proposed = m_pathName;
        if (proposed.isEmpty()) {
            proposed = m_title;
            // With the title Notes and the extension .txt the prompt proposes Notes.txt; a title
            // ending in .TXT stays as it is.
            const QString ext = m_template->GetDocStrings().filterExt;
            if (!ext.isEmpty() && !proposed.endsWith(ext, Qt::CaseInsensitive))
                proposed += ext;
        }
        target = m_template->PromptSaveAs(*this, proposed);
        if (target.isEmpty())
            return false;
    }
    if (!OnSaveDocument(target))
        return false;
    // Without replace this writes a copy: path, title and recent-file list stay as they were.
    if (replace)
        SetPathName(target);
    return true;
}

bool Document::DoFileSave()
{
    const QFileInfo info(m_pathName);
    // A path whose file does not exist yet is still used; only an existing file that cannot be
    // written leads to the prompt.
    if (m_pathName.isEmpty() || (info.exists() && !info.isWritable()))
        return DoSave(QString());
    return DoSave(m_pathName);
}

void Document::AddView(View* view)
{
    if (!view || std::find(m_views.begin(), m_views.end(), view) != m_views.end())
        return;
    m_views.push_back(view);
    OnChangedViewList();
}

void Document::RemoveView(View* view)
{
    const auto it = std::find(m_views.begin(), m_views.end(), view);
    if (it == m_views.end())
        return;
    m_views.erase(it);
    OnChangedViewList();
}

void Document::OnChangedViewList()
{
    // An empty document that is not auto-delete stays open; it has no frames, so the title update
    // does nothing.
    if (m_views.empty() && m_autoDelete && !m_closing)
        OnCloseDocument();
    else
        updateFrameTitles();
}

void Document::updateFrameTitles()
{
    for (ChildFrame* frame : GetFrames())
        frame->OnUpdateFrameTitle();
}

} // namespace platform
