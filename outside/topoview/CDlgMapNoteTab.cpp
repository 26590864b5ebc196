/*
 * Shows a tree with the map file as its root and the sub-maps as children, beside an editor for
 * the chosen map's note. Each item carries its path as a string under Qt::UserRole, which is how a
 * selection leads back to a map. A user's choice goes to ActiveMapNote, which stores the old note,
 * loads the new one and tells the frame. While m_filling is set, changes of the current item come
 * from the code itself and are not treated as choices.
 */
#include "outside/topoview/CDlgMapNoteTab.h"

#include "outside/graphics/CNetMap.h"
#include "outside/topoview/CNetMapDoc.h"
#include "outside/topoview/CTopologyBaseDoc.h"

#include "platform/ui/MessageTarget.h"

#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr UINT WM_SWITCH_SUBMAP = WM_USER + 99;

CMapInternalFilePath PathOf(const QTreeWidgetItem* item)
{
    return CMapInternalFilePath::FromString(item->data(0, Qt::UserRole).toString().toStdString());
}
} // namespace

CDlgMapNoteTab::CDlgMapNoteTab(QWidget* parent)
    : QWidget(parent), m_tree(new QTreeWidget(this)), m_note(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("CDlgMapNoteTab"));
    m_tree->setHeaderHidden(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree, 2);
    layout->addWidget(m_note, 1);
    // Without the m_filling test, the setCurrentItem call in ActiveMapNote would come back here
    // and enter it a second time. The item is null when the tree loses its current item, as on
    // clearing.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item, QTreeWidgetItem*) {
        if (!m_filling && item)
            OnItemChosen(item);
    });
}

CDlgMapNoteTab::~CDlgMapNoteTab() = default;

void CDlgMapNoteTab::SetTopDocAndFrame(CTopologyBaseDoc* doc, platform::ChildFrame* frame,
                                       platform::MessageTarget* frameTarget)
{
    m_doc = doc;
    m_frame = frame;
    m_frameTarget = frameTarget;
}

void CDlgMapNoteTab::AddMapNoteView(const CMapInternalFilePath& path, graphics::CNetMap*)
{
    // Paths without a sub-map are left out because the root item already stands for the file, and
    // a path listed before does not rebuild the tree.
    if (!path.IsSubMap() || std::find(m_subPaths.begin(), m_subPaths.end(), path) != m_subPaths.end())
        return;
    m_subPaths.push_back(path);
    FillMapTree();
}

graphics::CNetMap* CDlgMapNoteTab::MapOf(const CMapInternalFilePath& path) const
{
    if (!m_doc)
        return nullptr;
    return path.IsSubMap() ? m_doc->GetSubMap(path.GetSubMap(), false) : m_doc->GetMainMap();
}

// The root answers for a path without a sub-map, whatever its file part, and sub-maps are matched
// by name alone. Null when the tree is still empty or has no such name.
QTreeWidgetItem* CDlgMapNoteTab::ItemOf(const CMapInternalFilePath& path) const
{
    QTreeWidgetItem* root = m_tree->topLevelItem(0);
    if (!root)
        return nullptr;
    if (!path.IsSubMap())
        return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (PathOf(root->child(i)).GetSubMap() == path.GetSubMap())
            return root->child(i);
    return nullptr;
}

void CDlgMapNoteTab::FillMapTree()
{
    m_filling = true;
    m_tree->clear();
    const std::string file = m_doc ? m_doc->GetFilePathEx().toStdString() : std::string();
    std::vector<CMapInternalFilePath> subs;
    if (m_doc && m_doc->GetSubMapDoc())
        subs = m_doc->GetSubMapDoc()->GetSubFilePaths();
    // Two lists are merged by name: with A and B from the sub-map document and B and C added here,
    // the tree gets A, B, C.
    for (const CMapInternalFilePath& p : m_subPaths)
        if (std::none_of(subs.begin(), subs.end(),
                         [&](const CMapInternalFilePath& s) { return s.GetSubMap() == p.GetSubMap(); }))
            subs.push_back(p);
    const CMapInternalFilePath rootPath(file);
    auto* root = new QTreeWidgetItem(m_tree, {QString::fromStdString(rootPath.GetMapName(true))});
    root->setData(0, Qt::UserRole, QString::fromStdString(rootPath.ToString()));
    for (const CMapInternalFilePath& s : subs) {
        // The path is built on the document's present file, so an entry recorded under another
        // file name still gets the right one.
        const CMapInternalFilePath p(file, s.GetSubMap());
        auto* item = new QTreeWidgetItem(root, {QString::fromStdString(p.GetSubMap())});
        item->setData(0, Qt::UserRole, QString::fromStdString(p.ToString()));
    }
    root->setExpanded(true);
    // Clearing the tree dropped the selection, so the active map is selected again. This happens
    // before m_filling is reset, so the frame gets no message about it.
    if (QTreeWidgetItem* cur = m_hasActive ? ItemOf(m_active) : nullptr)
        m_tree->setCurrentItem(cur);
    m_filling = false;
}

bool CDlgMapNoteTab::ActiveMapNote(const CMapInternalFilePath& path, bool notify)
{
    QTreeWidgetItem* item = ItemOf(path);
    if (!item)
        return false;
    // The editor still holds the text of the previous active map. It has to be stored before
    // m_active changes, or the old note would be written into the new map.
    SaveMapNote();
    m_filling = true;
    m_tree->setCurrentItem(item);
    m_filling = false;
    // Taken from the item rather than the argument, so the active path has the file part stored in
    // the tree.
    m_active = PathOf(item);
    m_hasActive = true;
    graphics::CNetMap* map = MapOf(m_active);
    m_note->setPlainText(map ? QString::fromStdString(map->GetMapNote()) : QString());
    if (notify && m_frameTarget)
        platform::SendMessage(m_frameTarget, WM_SWITCH_SUBMAP, 0, reinterpret_cast<LPARAM>(&m_active));
    return true;
}

void CDlgMapNoteTab::OnItemChosen(QTreeWidgetItem* item)
{
    ActiveMapNote(PathOf(item), true);
}

// The stored list and the active path are handled before the item is looked up, so a false result
// for a missing item does not mean that nothing was changed.
bool CDlgMapNoteTab::ChangedPath(const CMapInternalFilePath& path, const std::string& newName)
{
    if (newName.empty())
        return false;
    if (path.IsSubMap()) {
        auto it = std::find_if(m_subPaths.begin(), m_subPaths.end(),
                               [&](const CMapInternalFilePath& p) { return p.GetSubMap() == path.GetSubMap(); });
        if (it != m_subPaths.end())
            *it = CMapInternalFilePath(it->GetFilePath(), newName);
        if (m_active.GetSubMap() == path.GetSubMap())
            m_active = CMapInternalFilePath(path.GetFilePath(), newName);
    } else if (!m_active.IsSubMap()) {
        m_active = CMapInternalFilePath(newName);
    }
    // The item still carries its old name here, so it is found by the old path.
    QTreeWidgetItem* item = ItemOf(path);
    if (!item)
        return false;
    const CMapInternalFilePath renamed =
        path.IsSubMap() ? CMapInternalFilePath(path.GetFilePath(), newName) : CMapInternalFilePath(newName);
    item->setText(0, QString::fromStdString(renamed.GetMapName(true)));
    item->setData(0, Qt::UserRole, QString::fromStdString(renamed.ToString()));
    return true;
}

bool CDlgMapNoteTab::SaveMapNote()
{
    // Nothing is being edited before a map was chosen.
    graphics::CNetMap* map = m_hasActive ? MapOf(m_active) : nullptr;
    // Also reached when the document no longer returns the active map; the text then simply stays
    // in the editor.
    if (!map)
        return false;
    map->SetMapNote(m_note->toPlainText().toStdString());
    return true;
}
