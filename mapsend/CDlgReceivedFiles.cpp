/*
 * Shows the received files in a tree and opens, imports or deletes the selected ones. The rows
 * come from the transfer centre through Refresh() into the model, and every command goes back from
 * a row number to the model's path for that row. Opening is left to the actor found for the file
 * name, importing to MapsendCenter::Move and deleting to the transfer centre's Update. Buttons,
 * double click and context menu all end in the same three methods. The transfer centre is fetched
 * anew in each command and may be null.
 */
#include "mapsend/CDlgReceivedFiles.h"

#include "mapsend/MapsendCenter.h"
#include "mapsend/ReceivedFilesModel.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/peerlink/QXP2PCenter.h"
#include "platform/ui/MessageBox.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Names only the extension of the file, so it suits any file for which no actor was found.
void Unsupported(QWidget* parent, const std::string& name)
{
    platform::MessageBox(parent, QStringLiteral("Unsupported file type:\"%1\".")
                                     .arg(QString::fromStdString(ReceivedFilesModel::Extension(name))));
}

// Strips the folder, because actors and file kinds are looked up by bare name: "/in/a.txt" gives
// "a.txt".
std::string NameOf(const std::string& path)
{
    return QFileInfo(QString::fromStdString(path)).fileName().toStdString();
}

} // namespace

CDlgReceivedFiles::CDlgReceivedFiles(MapsendCenter& center, QWidget* parent)
    : QDialog(parent), m_center(center), m_model(new ReceivedFilesModel(this)), m_list(new QTreeView(this))
{
    setObjectName(QStringLiteral("CDlgReceivedFiles"));
    setWindowTitle(QStringLiteral("Received Files"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    m_list->setObjectName(QStringLiteral("ctl%1").arg(kList));
    m_list->setModel(m_model);
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Without this policy the view would not emit customContextMenuRequested, and OnContextMenu
    // would not run.
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->header()->resizeSection(ReceivedFilesModel::kFileName, 180);
    m_list->header()->resizeSection(ReceivedFilesModel::kSender, 80);
    m_list->header()->resizeSection(ReceivedFilesModel::kReceivedTime, 100);
    // The clicked index is dropped: a double click opens the whole selection, just as the Open
    // button does.
    connect(m_list, &QTreeView::doubleClicked, this, [this] { OnOpen(); });
    connect(m_list, &QTreeView::customContextMenuRequested, this, &CDlgReceivedFiles::OnContextMenu);
    layout->addWidget(m_list);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    auto* buttons = new QHBoxLayout;
    const auto addButton = [&](int id, const char* text, void (CDlgReceivedFiles::*slot)()) {
        auto* b = new QPushButton(QString::fromLatin1(text), this);
        b->setObjectName(QStringLiteral("ctl%1").arg(id));
        // A button with auto-default on becomes the default when it gets the focus; turning it off
        // keeps Enter on Open outside the focused button's own handling.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    addButton(kOpen, "Open", &CDlgReceivedFiles::OnOpen)->setDefault(true);
    addButton(kImport, "Import", &CDlgReceivedFiles::OnImport);
    addButton(kDelete, "Delete", &CDlgReceivedFiles::OnDelete);
    addButton(kCancel, "Cancel", &CDlgReceivedFiles::reject);
    layout->addLayout(buttons);
    resize(520, 300);
    Refresh();
}

CDlgReceivedFiles::~CDlgReceivedFiles() = default;

// Replaces the model's whole content; without a transfer centre the list is emptied.
void CDlgReceivedFiles::Refresh()
{
    std::list<_TLFILEINFO> files;
    if (QXP2PCenter* c = m_center.GetTransferCenter())
        c->GetReceivFilesOnSimpleStyle(files);
    m_model->SetFiles(files);
}

// The selection model gives rows in no promised order, so they are sorted; OnDelete relies on this
// when it walks them backwards.
std::vector<int> CDlgReceivedFiles::SelectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& index : m_list->selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Handles each row by itself, so a file without an actor brings up a message and the rest are
// still opened.
void CDlgReceivedFiles::OnOpen()
{
    QXP2PCenter* c = m_center.GetTransferCenter();
    for (const int row : SelectedRows()) {
        const std::string path = m_model->GetFile(row).path;
        if (P2PActor* actor = c ? c->GetActor(NameOf(path)) : nullptr)
            actor->OpenReceivedFile(path, 0);
        else
            Unsupported(this, NameOf(path));
    }
}

// Needs an open baseline and only files of kind 1. With nothing selected no file is moved, the
// list is refreshed and the window stays open.
void CDlgReceivedFiles::OnImport()
{
    if (!QXRoot::Instance()->GetCurrentBaseline()) {
        platform::MessageBox(this, QStringLiteral("No baseline is opened currently!"));
        return;
    }
    const std::vector<int> rows = SelectedRows();
    // All rows are checked before the first move, so one file of another kind stops the import
    // while every file is still in place.
    for (const int row : rows) {
        if (ReceivedFilesModel::FileKind(NameOf(m_model->GetFile(row).path)) != 1) {
            platform::MessageBox(this, QStringLiteral("JotMap can't import to current project"),
                                 QStringLiteral("JotMap Problem"));
            return;
        }
    }
    QXP2PCenter* c = m_center.GetTransferCenter();
    int result = 0;
    // The model is left alone during this loop and refreshed after it, so the collected row
    // numbers stay valid.
    for (const int row : rows) {
        const QFileInfo info(QString::fromStdString(m_model->GetFile(row).path));
        // Move takes the name and the folder apart, so the model's full path is split here.
        _QXFILE file;
        file.name = info.fileName().toStdString();
        file.folder = info.absolutePath().toStdString();
        if (!c || !c->GetActor(file.name)) {
            Unsupported(this, file.name);
            continue;
        }
        result = m_center.Move(file, 0, 0, 0);
    }
    // Imported files have left the inbox.
    Refresh();
    if (result != 0)
        hide();
}

// A row goes only when Update returns non-zero, so a file the centre did not handle stays listed.
// With rows 1 and 3 selected, removing 1 first would turn 3 into 2; going backwards avoids that.
void CDlgReceivedFiles::OnDelete()
{
    QXP2PCenter* c = m_center.GetTransferCenter();
    const std::vector<int> rows = SelectedRows();
    // From the bottom, so the rows above keep their numbers.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (c && c->Update(m_model->GetFile(*it).path, 0, 1) != 0)
            m_model->RemoveFile(*it);
    }
}

// A click on empty space gives no menu. The position is relative to the viewport, not the tree, so
// the viewport maps it to the screen.
void CDlgReceivedFiles::OnContextMenu(const QPoint& pos)
{
    if (!m_list->indexAt(pos).isValid())
        return;
    QMenu menu(this);
    menu.addAction(QStringLiteral("Open Items"))->setData(kOpenItems);
    menu.addAction(QStringLiteral("Import Items"))->setData(kImportItems);
    menu.addAction(QStringLiteral("Delete Items"))->setData(kDeleteItems);
    const QAction* chosen = menu.exec(m_list->viewport()->mapToGlobal(pos));
    // A menu closed without a choice gives null and so 0, which matches no command because their
    // numbers start at 1.
    switch (chosen ? chosen->data().toInt() : 0) {
    case kOpenItems:
        OnOpen();
        break;
    case kImportItems:
        OnImport();
        break;
    case kDeleteItems:
        OnDelete();
        break;
    default:
        break;
    }
}

// Cancel and Esc both end here. The base method is not called, so the dialog object stays as it is
// for the next showing.
void CDlgReceivedFiles::reject()
{
    hide();
}

// Ignoring the event keeps Qt from carrying out the close; the window is then hidden by hand.
void CDlgReceivedFiles::closeEvent(QCloseEvent* event)
{
    event->ignore();
    hide();
}
