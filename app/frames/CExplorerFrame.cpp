/*
 * Shows one table of the store in a grid inside an MDI child frame and passes the frame's commands
 * on to that grid. Make builds a frame, CreateFrame gives it the grid and adds it to the main
 * frame, and ShowTable then loads a table into it. The grid's key presses pass through eventFilter
 * to OnKeyDown before the grid sees them. Without a store there is no grid, and the methods that
 * work on the grid check for that and do nothing. The frame is kept from being maximized, both at
 * creation and on activation.
 */
#include "app/frames/CExplorerFrame.h"

#include "app/CMainFrame.h"
#include "devicetools/grid/CRtdbGrid.h"
#include "netlattice/Netlattice.h"
#include "facetpack/ResourceIds.h"
#include "outside/basekit/QXFileSystem.h"
#include "outside/widgetlib/GridPrinter.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/MessageBox.h"

#include <QKeyEvent>

#include <log4cpp/Category.hh>

CExplorerFrame::CExplorerFrame(CMainFrame& main) : m_main(&main)
{
    // Printing is the table frame's own; the main frame greys it everywhere else.
    GetCommandMap().On(ID_FILE_PRINT, [this] { OnFilePrint(); });
    // Print is enabled only while there is a grid, the same condition on which OnFilePrint gives
    // up.
    GetCommandMap().OnUpdate(ID_FILE_PRINT, [this](platform::CmdUI& ui) { ui.Enable(m_grid != nullptr); });
}

// m_main is a guarded pointer, so it reads null when the main frame was destroyed first, and the
// removal is skipped.
CExplorerFrame::~CExplorerFrame()
{
    // Off the main frame's list, by the frame itself: a frame whose table never
    // loaded has no keys to be found by.
    if (m_main)
        m_main->RemoveExplorerFrame(this);
}

bool CExplorerFrame::CreateFrame(const QString& title, Netlattice* store, const QIcon& icon)
{
    setWindowTitle(title);
    // A null icon falls back to the main frame's own, as long as that frame still exists.
    setWindowIcon(icon.isNull() && m_main ? m_main->windowIcon() : icon);
    if (store) {
        m_grid = new CRtdbGrid(store, this);
        m_grid->setObjectName(QStringLiteral("grid%1").arg(CRtdbGrid::kControlId));
        // The keyboard focus is in the grid, not in the frame, so the frame has to filter the
        // grid's events to see its shortcut keys.
        m_grid->installEventFilter(this);
        setWidget(m_grid);
    }
    if (m_main)
        m_main->AddChildFrame(this);
    // Clears only the maximized bit and keeps the other window states.
    setWindowState(windowState() & ~Qt::WindowMaximized);
    return true;
}

bool CExplorerFrame::IsShowingTable(int tableId, int recordKey) const
{
    // Both values must match, so the same table opened for another record key counts as a
    // different frame.
    return m_grid && m_grid->TableId() == tableId && m_grid->FilterValue() == recordKey;
}

void CExplorerFrame::ShowTable(int tableId, int recordKey, bool keepLayout)
{
    if (m_grid)
        m_grid->LoadTable(tableId, recordKey, keepLayout);
}

void CExplorerFrame::RefreshTable()
{
    if (m_grid)
        m_grid->Refresh();
}

bool CExplorerFrame::OnFilePrint()
{
    if (!m_grid)
        return false;
    GridPrinter printer(*m_grid);
    const GridPrinter::Result result = printer.Print(windowTitle(), this);
    log4cpp::Category& log = log4cpp::Category::getInstance("gui");
    // Only Printed returns true. A cancelled print is silent, because the user chose it; the two
    // failures are logged and shown.
    switch (result) {
    case GridPrinter::Result::Printed:
        log.info("Printed the table \"" + windowTitle().toStdString() + "\" to " + printer.Destination().toStdString());
        return true;
    case GridPrinter::Result::Cancelled:
        return false;
    case GridPrinter::Result::NoPrinter:
        log.warn("The table \"" + windowTitle().toStdString() + "\" was not printed: no printer and no file to print to");
        platform::MessageBox(this, QStringLiteral("There is no printer to print to. Choose a printer, or print to a "
                                                  "PDF file, in the print dialog or in Print Setup."),
                             {}, platform::MB_ICONEXCLAMATION);
        return false;
    case GridPrinter::Result::Failed:
        log.warn("The table \"" + windowTitle().toStdString() + "\" could not be printed to " +
                 printer.Destination().toStdString());
        platform::MessageBox(this, QStringLiteral("The table could not be printed to \"%1\".").arg(printer.Destination()),
                             {}, platform::MB_ICONEXCLAMATION);
        return false;
    }
    // Reached only for a result that matches none of the cases above.
    return false;
}

IExplorerFrame* CExplorerFrame::Make(CMainFrame& main, const QString& title, void*)
{
    auto* frame = new CExplorerFrame(main); // the MDI area owns it from CreateFrame on
    // The grid exists after this call but holds no table yet; that takes a call of ShowTable.
    frame->CreateFrame(title, Netlattice::Instance());
    frame->ActivateFrame();
    return frame;
}

bool CExplorerFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Returning true keeps a handled key from the grid; an unhandled one goes on to it as
        // usual.
        if (OnKeyDown(key->key(), key->modifiers()))
            return true;
    }
    return platform::ChildFrame::eventFilter(watched, event);
}

bool CExplorerFrame::OnKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (!m_grid)
        return false;
    const bool ctrl = modifiers & Qt::ControlModifier;
    if (key == Qt::Key_F5) {
        // Without an open baseline nothing is refreshed, but the key still counts as handled and
        // does not reach the grid.
        if (QXFileSystem::Instance()->HasBaseline())
            m_grid->Refresh();
        return true;
    }
    if (key == Qt::Key_F3) {
        // Repeats the last search. Before the first search there is no text to look for, and the
        // key is used up without effect.
        if (!m_grid->LastFind().isEmpty())
            m_grid->Find(m_grid->LastFind(), false, false);
        return true;
    }
    // Only the Ctrl bit is tested, so Ctrl+Shift+F works as well. The grid's own answer is
    // returned: if it declines the command, the key press goes on to it as ordinary input.
    if (ctrl && key == Qt::Key_F)
        return m_grid->OnCommand(CRtdbGrid::ID_FIND);
    if (ctrl && key == Qt::Key_H)
        return m_grid->OnCommand(CRtdbGrid::ID_REPLACE);
    return false;
}

void CExplorerFrame::OnMDIActivate(bool activate, platform::ChildFrame* activated, platform::ChildFrame* deactivated)
{
    platform::ChildFrame::OnMDIActivate(activate, activated, deactivated);
    // An MDI area maximizes the next window it activates when the former one was maximized. The
    // state is therefore cleared again on each activation change, after the base class has done
    // its part.
    setWindowState(windowState() & ~Qt::WindowMaximized);
}
