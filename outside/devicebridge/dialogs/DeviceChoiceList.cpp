/*
 * Fills a check list with devices and reads the ticked ones back. DevicesOf turns the model into
 * name and type pairs, SetDevices makes an item of each, and Checked rebuilds the pairs from the
 * items, so the list itself is the only store of the choice. Devices are matched by exact name.
 */
#include "outside/devicebridge/dialogs/DeviceChoiceList.h"

#include "outside/netfacts/GlobalNetworkInfo.h"

#include <algorithm>

namespace {
// The type number travels with its item under this role, since the visible text holds only the
// name.
constexpr int kTypeRole = Qt::UserRole + 1;
}

DeviceChoiceList::DeviceChoiceList(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
}

std::vector<DeviceChoice> DeviceChoiceList::DevicesOf(const GlobalNetworkInfo* model)
{
    std::vector<DeviceChoice> devices;
    if (model)
        for (ConfDeviceInfo* d : model->getDevices(0, 0))
            devices.push_back({d->name, d->getSubType() ? d->getSubType() : d->getMainType()});
    return devices;
}

void DeviceChoiceList::SetDevices(const std::vector<DeviceChoice>& devices, const std::vector<std::string>& checked)
{
    clear();
    auto add = [this](const std::string& name, int type, bool on) {
        auto* item = new QListWidgetItem(QString::fromStdString(name), this);   // owned by the list
        // setFlags replaces the item's default flags, so the check box flag must be named here or
        // the user could not tick the item.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        item->setData(kTypeRole, type);
    };
    for (const DeviceChoice& d : devices)
        add(d.name, d.type, std::find(checked.begin(), checked.end(), d.name) != checked.end());
    // With devices A and B and checked names B and X, the list shows A unticked, B ticked and then
    // X ticked with type 0, as no device supplies its type.
    for (const std::string& name : checked)
        if (std::none_of(devices.begin(), devices.end(), [&](const DeviceChoice& d) { return d.name == name; }))
            add(name, 0, true);
}

// Goes by the tick, not by the highlighted rows, and returns the devices in list order.
std::vector<DeviceChoice> DeviceChoiceList::Checked() const
{
    std::vector<DeviceChoice> out;
    for (int i = 0; i < count(); ++i)
        if (item(i)->checkState() == Qt::Checked)
            out.push_back({item(i)->text().toStdString(), item(i)->data(kTypeRole).toInt()});
    return out;
}

// Names that are not in the list are ignored, and items not named keep their state.
void DeviceChoiceList::Check(const std::vector<std::string>& names, bool on)
{
    for (int i = 0; i < count(); ++i)
        if (std::find(names.begin(), names.end(), item(i)->text().toStdString()) != names.end())
            item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}
