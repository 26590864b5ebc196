/*
 * Creates documents together with their frame and view, finds those already open and saves or
 * closes them as a group. OpenDocumentFile first looks for the path among the open documents;
 * otherwise it makes the document, lets makeFrame attach a view, loads the content, and only then
 * sets the title or path and shows the frame. Until loading succeeds a local unique_ptr owns the
 * document, so each failure path removes it. Afterwards it lives on as a QObject child of the
 * template, with m_documents as the list of open ones.
 */
#include "platform/ui/MultiDocTemplate.h"

#include "platform/ui/ChildFrame.h"
#include "platform/ui/Document.h"
#include "platform/ui/MainFrameBase.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RecentFileList.h"
#include "platform/ui/View.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <algorithm>

namespace platform {

namespace {

// Canonical paths resolve symbolic links, so two routes to one file match, but Qt returns an empty
// string for a missing file. Unless both exist, the cleaned absolute paths are compared as text:
// /a/b/../c.xmap equals /a/c.xmap.
bool sameFile(const QString& a, const QString& b)
{
    const QFileInfo fa(a);
    const QFileInfo fb(b);
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

} // namespace

MultiDocTemplate::MultiDocTemplate(UINT resourceId, DocumentFactory makeDocument, FrameFactory makeFrame,
                                   ViewFactory makeView, QObject* parent)
    : QObject(parent), m_resourceId(resourceId), m_makeDocument(std::move(makeDocument)),
      m_makeFrame(std::move(makeFrame)), m_makeView(std::move(makeView))
{
}

MultiDocTemplate::~MultiDocTemplate()
{
    // Documents (open ones and those waiting for deletion) go while the template is still whole.
    const QList<Document*> docs = findChildren<Document*>(QString(), Qt::FindDirectChildrenOnly);
    m_documents.clear();
    for (Document* doc : docs) {
        // Detached first, so the document has no template to call back into while it is being
        // deleted.
        doc->setTemplate(nullptr);
        delete doc;
    }
}

QString MultiDocTemplate::PromptSaveAs(const Document& doc, const QString& proposed) const
{
    if (m_saveAsPrompt)
        return m_saveAsPrompt(doc, proposed);
    QFileDialog dialog(m_mainFrame, QStringLiteral("Save As"), proposed);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!m_strings.filterExt.isEmpty()) {
        // Qt wants the suffix without its dot: ".xmap" becomes "xmap", and a typed name "plan"
        // comes back as "plan.xmap". Without a filter name the filter is "*.xmap".
        dialog.setDefaultSuffix(m_strings.filterExt.mid(m_strings.filterExt.startsWith('.') ? 1 : 0));
        dialog.setNameFilter(m_strings.filterName.isEmpty() ? QStringLiteral("*") + m_strings.filterExt
                                                            : m_strings.filterName);
    }
    if (DoModal(dialog) != IDOK || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().front();
}

// Builds a frame with its view and attaches them to the document, but leaves the first update to
// the caller, which must call InitialUpdateFrame. If either factory yields nothing, the other
// object is freed and null is returned.
ChildFrame* MultiDocTemplate::makeFrame(Document* document)
{
    if (!m_mainFrame || !m_makeFrame || !m_makeView)
        return nullptr;
    std::unique_ptr<ChildFrame> frame = m_makeFrame();
    std::unique_ptr<View> view = m_makeView();
    if (!frame || !view)
        return nullptr;
    // In its frame before it joins the document, so that the document sees all its frames.
    View* rawView = view.get();
    frame->SetView(std::move(view));
    ChildFrame* raw = frame.get();
    m_mainFrame->AddChildFrame(frame.release()); // the MDI area owns it from here
    rawView->SetDocument(document);
    return raw;
}

Document* MultiDocTemplate::OpenDocumentFile(const QString& path, bool makeVisible)
{
    // An empty path skips the search, so each request for a new document makes another one.
    if (!path.isEmpty()) {
        if (Document* open = FindDocument(path)) {
            if (makeVisible) {
                if (View* view = open->GetFirstView()) {
                    if (ChildFrame* frame = view->GetParentFrame())
                        frame->ActivateFrame();
                }
            }
            return open;
        }
    }
    if (!m_mainFrame || !m_makeDocument)
        return nullptr;

    std::unique_ptr<Document> doc = m_makeDocument();
    if (!doc)
        return nullptr;
    Document* d = doc.get();
    d->setParent(this);
    d->setTemplate(this);
    m_documents.push_back(d);

    ChildFrame* frame = makeFrame(d);
    if (!frame)
        return nullptr; // doc leaves the list as it is deleted

    const bool ok = path.isEmpty() ? d->OnNewDocument() : d->OnOpenDocument(path);
    if (!ok) {
        // No half-made window: the frame and its view go now, then the document, without a close.
        d->SetAutoDelete(false);
        delete frame;
        return nullptr;
    }

    // Titles are numbered only after success: the first new document is "Untitled1", the next
    // "Untitled2", and a refused one uses up no number. Closing a document does not give its
    // number back.
    if (path.isEmpty())
        d->SetTitle(m_strings.docName + QString::number(++m_untitledCount));
    else
        d->SetPathName(path);
    doc.release(); // owned as a QObject child from here
    frame->InitialUpdateFrame(d, makeVisible);
    return d;
}

ChildFrame* MultiDocTemplate::CreateNewFrame(Document* document)
{
    // The pointer is looked up in the list before any use, so a document that is no longer open is
    // refused without being touched.
    if (!document || std::find(m_documents.begin(), m_documents.end(), document) == m_documents.end())
        return nullptr;
    ChildFrame* frame = makeFrame(document);
    if (frame)
        frame->InitialUpdateFrame(document, true);
    return frame;
}

Document* MultiDocTemplate::FindDocument(const QString& path) const
{
    if (path.isEmpty())
        return nullptr;
    for (Document* doc : m_documents) {
        // Documents that are closing or have no path yet are passed over, so reopening a file
        // whose document is on its way out makes a fresh one.
        if (!doc->IsClosing() && !doc->GetPathName().isEmpty() && sameFile(doc->GetPathName(), path))
            return doc;
    }
    return nullptr;
}

std::vector<Document*> MultiDocTemplate::GetDocuments() const { return m_documents; }

// Stops at the first refusal; documents saved before it stay saved.
bool MultiDocTemplate::SaveAllModified()
{
    const std::vector<Document*> docs = m_documents;
    for (Document* doc : docs) {
        if (!doc->SaveModified())
            return false;
    }
    return true;
}

void MultiDocTemplate::CloseAllDocuments()
{
    // A copy, because closing a document can take it out of m_documents and would invalidate the
    // iterators of a loop over the member.
    const std::vector<Document*> docs = m_documents;
    for (Document* doc : docs)
        doc->OnCloseDocument();
}

void MultiDocTemplate::AddToRecentFileList(const QString& path)
{
    if (m_recent)
        m_recent->Add(path);
}

// Only takes the document off the list; it deletes nothing, and a document not listed is ignored.
void MultiDocTemplate::removeDocument(Document* document)
{
    m_documents.erase(std::remove(m_documents.begin(), m_documents.end(), document), m_documents.end());
}

} // namespace platform
