#pragma once
// The view of the document/view trio: a window that shows (part of) one document.
//
// A view is a QAbstractScrollArea whose scroll bars are off; ScrollView turns them on over a logical
// size. It draws on its viewport through OnDraw. Ownership: the child frame that holds the view owns
// it (Qt parent); the document only lists it, and the view leaves the document's list when it is
// destroyed. GUI thread only.
#include "platform/core/WinTypes.h"
#include "platform/ui/CmdTarget.h"

#include <QAbstractScrollArea>

class QPainter;

namespace platform {

class ChildFrame;
class Document;

class View : public QAbstractScrollArea, public CmdTarget {
    Q_OBJECT
public:
    explicit View(QWidget* parent = nullptr);
    ~View() override;

    // The document shown; the view joins its list (and leaves the one of the previous document).
    Document* GetDocument() const { return m_document; }
    void SetDocument(Document* document);

    // The child frame around the view, nullptr when it is not in one.
    ChildFrame* GetParentFrame() const;

    // Called once, after the document is opened or made and before the frame shows. The base calls
    // OnUpdate(nullptr, 0, nullptr).
    virtual void OnInitialUpdate();
    // The document changed (UpdateAllViews); the base repaints.
    virtual void OnUpdate(View* sender, LPARAM hint, QObject* hintObject);
    // Draws the view; the painter is set up by OnPrepareDC.
    virtual void OnDraw(QPainter& painter);
    // Prepares the painter before OnDraw (a scrolling view moves the origin).
    virtual void OnPrepareDC(QPainter& painter);
    // The frame of this view became active (activate) or another one did.
    virtual void OnActivateView(bool activate, View* activated, View* deactivated);

    // Commands: the view's own map, then its document's. The next target is the child frame (or,
    // outside a frame, whatever SetNextCmdTarget names).
    bool OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override;
    CmdTarget* GetNextCmdTarget() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    friend class Document;
    void detachDocument() { m_document = nullptr; }

    Document* m_document = nullptr;
};

} // namespace platform
