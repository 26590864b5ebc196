/*
 * Lists the workspace's device groups and reports which ones the user selected, by name or as
 * lists of member names. Each list item carries its group's plain name, and the getters work from
 * the current selection and look the groups up again in m_groups. OK goes through only with at
 * least one group selected.
 */
#include "outside/devicebridge/dialogs/PickDeviceGroupsDlg.h"

#include "outside/worksetstore/CDeviceGroupManager.h"
#include "outside/devicebridge/dialogs/DialogButtons.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QListWidget>
#include <QVBoxLayout>

PickDeviceGroupsDlg::PickDeviceGroupsDlg(const CDeviceGroupManager& groups, const QString& title, bool multi,
                                         QWidget* parent)
    : QDialog(parent), m_groups(groups), m_list(new QListWidget(this)),
      m_colours(new QCheckBox(QStringLiteral("Apply the groups' colours"), this))
{
    setObjectName(QStringLiteral("PickDeviceGroupsDlg"));
    setWindowTitle(title);
    m_list->setObjectName(QStringLiteral("groupList"));
    m_colours->setObjectName(QStringLiteral("applyColours"));
    // ExtendedSelection allows several groups with Ctrl or Shift; otherwise a new pick replaces
    // the old one.
    m_list->setSelectionMode(multi ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    for (const netmodel::DeviceList* g : groups.GetGroups()) {
        // The label adds the size, as in "Core (12)", so it cannot serve for lookups; the plain
        // name goes into UserRole. Passing m_list as parent also adds the item to the list.
        auto* item = new QListWidgetItem(
            QStringLiteral("%1 (%2)").arg(QString::fromStdString(g->GetName())).arg(g->GetSize()), m_list);
        item->setData(Qt::UserRole, QString::fromStdString(g->GetName()));
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(m_colours);
    layout->addWidget(OkCancelButtons(this));
}

std::vector<std::string> PickDeviceGroupsDlg::GetPickedNames() const
{
    std::vector<std::string> names;
    // Walking the rows gives the names in list order, whatever order the user clicked them in.
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->isSelected())
            names.push_back(m_list->item(i)->data(Qt::UserRole).toString().toStdString());
    return names;
}

// A picked name that m_groups no longer finds is left out, so the result can be shorter than
// GetPickedNames() and should not be matched to it by index. A group without members gives an
// empty list.
std::vector<std::vector<std::string>> PickDeviceGroupsDlg::GetPickedMembers() const
{
    std::vector<std::vector<std::string>> lists;
    for (const std::string& name : GetPickedNames())
        if (const netmodel::DeviceList* g = m_groups.FindGroup(name)) {
            std::vector<std::string> members;
            for (const netmodel::DeviceEntry& m : g->GetMembers())
                members.push_back(m.name);
            lists.push_back(std::move(members));
        }
    return lists;
}

bool PickDeviceGroupsDlg::IsApplyColours() const
{
    return m_colours->isChecked();
}

void PickDeviceGroupsDlg::accept()
{
    if (GetPickedNames().empty()) {
        platform::MessageBox(this, QStringLiteral("Please select a device group."));
        return;
    }
    QDialog::accept();
}
