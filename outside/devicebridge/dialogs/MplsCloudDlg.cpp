/*
 * Collects a name, a description and a set of checked devices into an MplsCloud and hands it to
 * CMplsCloudStore on OK. The constructor notes the id of the cloud being edited and accept()
 * builds a fresh record around that id, so the widgets are the source of everything else that is
 * saved. The checks are left to the store, whose error text is shown when it refuses.
 */
#include "outside/devicebridge/dialogs/MplsCloudDlg.h"

#include "outside/devicebridge/dialogs/DeviceChoiceList.h"
#include "outside/devicebridge/dialogs/DialogButtons.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <log4cpp/Category.hh>

// The id 0 in m_editing stands for a new cloud. The cloud is read only during this call, but the
// store is kept by reference and must outlive the dialog.
MplsCloudDlg::MplsCloudDlg(CMplsCloudStore& clouds, const MplsCloud* cloud, const GlobalNetworkInfo* model,
                           QWidget* parent)
    : QDialog(parent), m_clouds(clouds), m_editing(cloud ? cloud->id : 0), m_name(new QLineEdit(this)),
      m_description(new QLineEdit(this)), m_devices(new DeviceChoiceList(this))
{
    setObjectName(QStringLiteral("MplsCloudDlg"));
    setWindowTitle(cloud ? QStringLiteral("MPLS Cloud Properties") : QStringLiteral("Add MPLS Cloud"));
    m_name->setObjectName(QStringLiteral("cloudName"));
    m_description->setObjectName(QStringLiteral("cloudDescription"));
    m_devices->setObjectName(QStringLiteral("cloudDevices"));
    if (cloud) {
        m_name->setText(QString::fromStdString(cloud->name));
        m_description->setText(QString::fromStdString(cloud->description));
    }
    // Only the layer-3 devices of the workspace border on a provider's cloud.
    std::vector<DeviceChoice> devices;
    // Both ends of the range are included: types 1000, 1001 and 1002 are offered, 1003 is not.
    for (const DeviceChoice& d : DeviceChoiceList::DevicesOf(model))
        if (d.type >= 1000 && d.type <= 1002)
            devices.push_back(d);
    m_devices->SetDevices(devices, cloud ? cloud->devices : std::vector<std::string>{});

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Name:"), m_name);
    form->addRow(QStringLiteral("Description:"), m_description);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("Attached devices:"), this));
    layout->addWidget(m_devices);
    layout->addWidget(OkCancelButtons(this));
}

void MplsCloudDlg::accept()
{
    MplsCloud cloud;
    // This id tells Save() whether a cloud is being changed or, with 0, added.
    cloud.id = m_editing;
    cloud.name = m_name->text().trimmed().toStdString();
    cloud.description = m_description->text().toStdString();
    for (const DeviceChoice& d : m_devices->Checked())
        cloud.devices.push_back(d.name);
    std::string error;
    const int id = m_clouds.Save(cloud, error);
    // A negative id means the store refused. Returning before QDialog::accept() keeps the dialog
    // open, and m_id keeps its earlier value.
    if (id < 0) {
        log4cpp::Category::getInstance("gui").warn("MPLS cloud not stored: %s", error.c_str());
        platform::MessageBox(this, QString::fromStdString(error), QStringLiteral("Error"),
                             platform::MB_OK | platform::MB_ICONWARNING);
        return;
    }
    // Set before QDialog::accept(), which emits the accepted signal, so a handler of that signal
    // already sees the new id.
    m_id = id;
    QDialog::accept();
}
