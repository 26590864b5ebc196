/*
 * Edits one device group in a form. The constructor fills the widgets from the group, or leaves
 * them empty for a new one; accept gathers them into a separate DeviceList and has the group
 * manager store it. Both the manager and the group are only referred to, so they must outlive the
 * dialog. GetGroup gives a result once storing has succeeded.
 */
#include "outside/devicebridge/dialogs/DeviceGroupDlg.h"

#include "outside/devicebridge/dialogs/DeviceChoiceList.h"
#include "outside/worksetstore/CDeviceGroupManager.h"
#include "outside/devicebridge/dialogs/DialogButtons.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <log4cpp/Category.hh>

DeviceGroupDlg::DeviceGroupDlg(CDeviceGroupManager& groups, netmodel::DeviceList* group,
                               const GlobalNetworkInfo* model, QWidget* parent)
    : QDialog(parent), m_groups(groups), m_group(group), m_name(new QLineEdit(this)),
      m_description(new QPlainTextEdit(this)), m_useColor(new QCheckBox(QStringLiteral("Use the group's colour on maps"), this)),
      m_members(new DeviceChoiceList(this))
{
    setObjectName(QStringLiteral("DeviceGroupDlg"));
    setWindowTitle(group ? QStringLiteral("Device Group Properties") : QStringLiteral("New Device Group"));
    m_name->setObjectName(QStringLiteral("groupName"));
    m_description->setObjectName(QStringLiteral("groupDescription"));
    m_description->setMaximumHeight(80);
    m_useColor->setObjectName(QStringLiteral("useColor"));
    m_members->setObjectName(QStringLiteral("groupMembers"));
    // Stays empty for a new group, so SetDevices then ticks nothing. For an existing group it also
    // carries members the model does not know, which the list shows ticked; otherwise OK would
    // drop them.
    std::vector<std::string> members;
    if (group) {
        m_name->setText(QString::fromStdString(group->GetName()));
        m_description->setPlainText(QString::fromStdString(group->GetDescription()));
        m_useColor->setChecked(group->IsUseColor());
        for (const netmodel::DeviceEntry& m : group->GetMembers())
            members.push_back(m.name);
    }
    m_members->SetDevices(DeviceChoiceList::DevicesOf(model), members);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Name:"), m_name);
    form->addRow(QStringLiteral("Description:"), m_description);
    form->addRow(QString(), m_useColor);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("Members:"), this));
    layout->addWidget(m_members);
    layout->addWidget(OkCancelButtons(this));
}

// Overrides the slot behind OK, so the dialog closes as accepted only if this function reaches
// QDialog::accept at its end.
void DeviceGroupDlg::accept()
{
    auto edited = std::make_unique<netmodel::DeviceList>();
    // The existing group is copied first so that properties without a widget here survive; the
    // lines below then overwrite what the form does show.
    if (m_group)
        edited->MergeDeviceList(*m_group, true);   // colour and flags stay
    edited->SetName(m_name->text().trimmed().toStdString());
    edited->SetDescription(m_description->toPlainText().toStdString());
    edited->SetUseColor(m_useColor->isChecked());
    // The copy above may have brought the old members along. Without clearing them, a device the
    // user has unticked would stay in the group.
    edited->ClearMembers();
    for (const DeviceChoice& d : m_members->Checked())
        edited->AddMember({d.name, d.type});

    std::string error;
    netmodel::DeviceList* stored = nullptr;
    // A null stored pointer after this block means failure on either path. An existing group keeps
    // its object, so pointers to it remain valid; a new one is handed to the manager, after which
    // edited is empty and only the returned pointer may be used.
    if (m_group) {
        m_group->MergeDeviceList(*edited, true);
        m_group->SetName(edited->GetName());
        if (m_groups.SaveGroup(*m_group, error))
            stored = m_group;
    } else {
        stored = m_groups.AddGroup(std::move(edited), error);
    }
    // Returning without QDialog::accept keeps the dialog open with the user's input, ready for
    // another try.
    if (!stored) {
        log4cpp::Category::getInstance("gui").warn("device group not stored: %s", error.c_str());
        platform::MessageBox(this, QString::fromStdString(error), QStringLiteral("Error"),
                             platform::MB_OK | platform::MB_ICONWARNING);
        return;
    }
    // Set before QDialog::accept, which ends the dialog and emits accepted, so a receiver of that
    // signal can already call GetGroup.
    m_stored = stored;
    QDialog::accept();
}
