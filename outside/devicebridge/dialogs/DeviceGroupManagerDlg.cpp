/*
 * Lists the workspace's device groups by name and hands each command to the device centre. The
 * buttons share one pattern: run the action, then rebuild the list from the current workspace. The
 * dialog keeps no group pointers, only item texts, so a group that was deleted or replaced by a
 * command leaves nothing stale behind.
 */
#include "outside/devicebridge/dialogs/DeviceGroupManagerDlg.h"

#include "outside/devicebridge/GuiDeviceCenter.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/worksetstore/CBaseline.h"
#include "platform/ui/MessageBox.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

DeviceGroupManagerDlg::DeviceGroupManagerDlg(QWidget* parent) : QDialog(parent), m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("DeviceGroupManagerDlg"));
    setWindowTitle(QStringLiteral("Device Group Manager"));
    m_list->setObjectName(QStringLiteral("groupList"));
    auto* side = new QVBoxLayout;
    // The action is captured by value because the click comes long after this helper has returned.
    // Refresh follows whatever the action did, so a cancelled command simply lists the same groups
    // again.
    auto button = [&](const char* name, const QString& text, auto action) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, [this, action] {
            action();
            Refresh();
        });
        side->addWidget(b);
    };
    // Fetched once and copied into the handlers, so the centre has to live as long as the dialog.
    GuiDeviceCenter* centre = GuiDeviceCenter::Instance();
    button("newGroup", QStringLiteral("New..."), [this, centre] { centre->EditDeviceGroup(this, std::string(), 0, 1); });
    // The test for a selection matters: with an empty name this would be the very call that New
    // makes above.
    button("editGroup", QStringLiteral("Properties..."), [this, centre] {
        if (!SelectedGroup().isEmpty())
            centre->EditDeviceGroup(this, SelectedGroup().toStdString(), 0, 1);
    });
    button("deleteGroup", QStringLiteral("Delete"), [this, centre] {
        if (!SelectedGroup().isEmpty())
            centre->DeleteDeviceGroup(this, SelectedGroup().toStdString());
    });
    button("importGroups", QStringLiteral("Import..."), [this, centre] { centre->ImportDeviceGroups(this); });
    button("exportGroups", QStringLiteral("Export..."), [this, centre] { centre->ExportDeviceGroups(this); });
    side->addStretch();
    // A Close button has the reject role, so the box emits rejected when it is clicked; connecting
    // accepted would do nothing.
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    side->addWidget(close);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(side);
    Refresh();
}

void DeviceGroupManagerDlg::Refresh()
{
    // The name is copied before clear deletes the items, and is used below to select the same
    // group again. A group that was renamed or deleted in between finds no match and is not
    // reselected.
    const QString selected = SelectedGroup();
    m_list->clear();
    // Looked up afresh on each call, as the workspace may have changed. Without a workspace or its
    // groups the list stays empty.
    CBaseline* baseline = QXRoot::Instance()->GetCurrentBaseline();
    if (!baseline || !baseline->GetDeviceGroups())
        return;
    for (const netmodel::DeviceList* g : baseline->GetDeviceGroups()->GetGroups()) {
        const QString name = QString::fromStdString(g->GetName());
        auto* item = new QListWidgetItem(name, m_list);
        item->setToolTip(QString::fromStdString(g->GetDescription()));
        if (name == selected)
            m_list->setCurrentItem(item);
    }
}

// Returns an empty string when there is no current item, which the Properties and Delete handlers
// take as nothing chosen.
QString DeviceGroupManagerDlg::SelectedGroup() const
{
    return m_list->currentItem() ? m_list->currentItem()->text() : QString();
}
