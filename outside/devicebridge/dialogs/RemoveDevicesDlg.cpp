/*
 * Shows the workspace's devices and returns the names of the checked ones, insisting on at least
 * one before OK closes the dialog. It removes nothing itself: the caller reads GetChosen() after
 * OK and acts on the names.
 */
#include "outside/devicebridge/dialogs/RemoveDevicesDlg.h"

#include "outside/devicebridge/dialogs/DeviceChoiceList.h"
#include "outside/devicebridge/dialogs/DialogButtons.h"
#include "platform/ui/MessageBox.h"

#include <QLabel>
#include <QVBoxLayout>

RemoveDevicesDlg::RemoveDevicesDlg(const GlobalNetworkInfo* model, QWidget* parent)
    : QDialog(parent), m_devices(new DeviceChoiceList(this))
{
    setObjectName(QStringLiteral("RemoveDevicesDlg"));
    setWindowTitle(QStringLiteral("Remove Devices from Workspace"));
    m_devices->setObjectName(QStringLiteral("devices"));
    // The second argument is the list of names to start with; it is empty, so removal needs a
    // deliberate choice by the user.
    m_devices->SetDevices(DeviceChoiceList::DevicesOf(model), {});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Devices to remove:"), this));
    layout->addWidget(m_devices);
    layout->addWidget(OkCancelButtons(this));
}

std::vector<std::string> RemoveDevicesDlg::GetChosen() const
{
    std::vector<std::string> names;
    for (const DeviceChoice& d : m_devices->Checked())
        names.push_back(d.name);
    return names;
}

void RemoveDevicesDlg::accept()
{
    // With nothing checked the dialog stays open, so after OK GetChosen() had at least one name.
    if (GetChosen().empty()) {
        platform::MessageBox(this, QStringLiteral("Please select the devices to remove."));
        return;
    }
    QDialog::accept();
}
