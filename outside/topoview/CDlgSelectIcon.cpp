/*
 * Lists the symbol manager's symbols as icons with a size box and applies the choice to one
 * device. The constructor fills the list and preselects the device's present symbol and size. On
 * OK, accept runs one command for the symbol and one for the size, as far as they are needed, and
 * hands those that succeed to the group. For a component that is not a device nothing is
 * preselected and OK changes nothing.
 */
#include "outside/topoview/CDlgSelectIcon.h"

#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CNetMap.h"
#include "outside/graphics/CSymbolManager.h"
#include "outside/graphics/CXCmdChangedSize.h"
#include "outside/graphics/CXCmdChangedSymbol.h"
#include "outside/graphics/CXCmdMultiple.h"
#include "outside/topoview/CTopologyBaseView.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPixmap>
#include <QVBoxLayout>

using namespace graphics;

CDlgSelectIcon::CDlgSelectIcon(CCompBase* comp, CTopologyBaseView* view, QWidget* parent, CXCmdMultiple* group)
    : QDialog(parent), m_comp(comp), m_view(view), m_group(group), m_list(new QListWidget(this)),
      m_size(new QComboBox(this))
{
    setObjectName(QStringLiteral("CDlgSelectIcon"));
    setWindowTitle(QStringLiteral("Select Icon"));
    m_list->setViewMode(QListView::IconMode);
    m_list->setIconSize(QSize(40, 40));
    CSymbolManager* symbols = CSymbolManager::Instance();
    for (const CSymbol& s : symbols->GetSymbols()) {
        auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(symbols->GetIcon(s.id, 40))),
                                         QString::fromStdString(s.name), m_list);
        // Id and device type travel with the item, so accept can build its command without asking
        // the symbol manager again.
        item->setData(Qt::UserRole, s.id);
        item->setData(Qt::UserRole + 1, s.deviceType);
    }
    // The order matters, as the index in this box is used directly as the icon size.
    m_size->addItems({QStringLiteral("Small"), QStringLiteral("Normal"), QStringLiteral("Large")});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(m_size);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgSelectIcon::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    if (auto* dev = dynamic_cast<CCompDevice*>(m_comp)) {
        SetSelectedSymbol(dev->GetSymbolId());
        SetIconSize(dev->GetIconSize());
    }
}

int CDlgSelectIcon::GetSelectedSymbol() const
{
    const QListWidgetItem* item = m_list->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

// An id that is not in the list leaves the current choice as it was.
void CDlgSelectIcon::SetSelectedSymbol(int symbolId)
{
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->data(Qt::UserRole).toInt() == symbolId)
            m_list->setCurrentRow(i);
}

int CDlgSelectIcon::GetIconSize() const
{
    return m_size->currentIndex();
}

void CDlgSelectIcon::SetIconSize(int sizeIndex)
{
    // A size out of range goes to the nearest end, since an index without an entry would leave the
    // box with no choice.
    m_size->setCurrentIndex(std::clamp(sizeIndex, int(ICON_SMALL), int(ICON_LARGE)));
}

void CDlgSelectIcon::accept()
{
    auto* dev = dynamic_cast<CCompDevice*>(m_comp);
    CNetMap* map = m_view ? m_view->GetNetMap() : nullptr;
    // A device that is not on the view's map is left alone, and the dialog just closes.
    if (dev && map && map->IndexOf(dev) >= 0) {
        const QListWidgetItem* item = m_list->currentItem();
        if (item) {
            auto cmd = std::make_unique<CXCmdChangedSymbol>(map, dev, item->data(Qt::UserRole).toInt(),
                                                            item->data(Qt::UserRole + 1).toInt());
            // A command that would change nothing is not run. Without a group the change is still
            // made, but its command is dropped and cannot be undone from here.
            if (!cmd->IsEmpty() && cmd->Do() && m_group)
                m_group->AddCommand(std::move(cmd));
        }
        if (GetIconSize() != dev->GetIconSize()) {
            auto cmd = std::make_unique<CXCmdChangedSize>(map);
            // The command needs the old size as well as the new one, so both are given before Do.
            cmd->Init(dev, dev->GetIconSize());
            cmd->SetNewSize(GetIconSize());
            if (cmd->Do() && m_group)
                m_group->AddCommand(std::move(cmd));
        }
        m_view->InvalidateAll();
    }
    QDialog::accept();
}
