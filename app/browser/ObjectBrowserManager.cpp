/*
 * Turns events about workspaces, devices and device groups into changes of the object browser's
 * tree. The constructor makes the browser and one subscriber and registers the subscriber with the
 * dispatcher; the destructor undoes this in reverse order. OnAfterEvent hands its event to
 * OnEvent, which picks the action by kind and subkind. The event data is an untyped pointer, cast
 * to the type that this pair stands for, so sender and receiver must agree on it.
 */
#include "app/browser/ObjectBrowserManager.h"

#include "app/browser/DeviceEvents.h"
#include "app/browser/DeviceKinds.h"
#include "app/browser/ObjectBrowser.h"
#include "outside/basekit/EventDispatcher.h"
#include "outside/basekit/IMessageWindow.h"
#include "outside/devicebridge/GuiBaselineCenter.h"
#include "outside/docbase/CHostName.h"
#include "outside/docbase/Node.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/netmodel/DeviceList.h"

#include <QWidget>

#include <string>
#include <vector>

namespace {

using namespace deviceevents;
constexpr UINT kWorkspaceChangedMessage = 1793; // WM_USER + 769

// Used for added, changed and retyped devices alike, so they get subtype and identifier by the
// same rule; without a model the identifier is 0.
void Add(ObjectBrowser& browser, ConfDeviceInfo& device)
{
    const GlobalNetworkInfo* model = GlobalNetworkInfo::instance();
    browser.AddDeviceItem(device.name.c_str(), devicekinds::SubTypeOf(device),
                          model ? devicekinds::IdOf(*model, device) : 0);
}

} // namespace

ObjectBrowserManager::ObjectBrowserManager()
    : m_browser(std::make_unique<ObjectBrowser>()), m_subscriber(std::make_unique<TheSubscriber>(this))
{
    // The dispatcher gets a plain pointer and does not own the subscriber, so the destructor has
    // to unregister it.
    for (const int kind : {kWorkspace, kDevices, kGroupDocuments, 1289, kGroupMembers, 264})
        EventDispatcher::Instance()->Register(kind, m_subscriber.get());
}

ObjectBrowserManager::~ObjectBrowserManager()
{
    // Unregistering comes first, or the dispatcher would keep a pointer to a freed subscriber. The
    // browser goes last because OnEvent uses it without a null test.
    EventDispatcher::Instance()->UnRegister(m_subscriber.get());
    m_subscriber.reset();
    GuiBaselineCenter::Instance()->ReleaseBrowser(m_browser.get());
    m_browser.reset();
}

void ObjectBrowserManager::SetNetworkGuid(const QXGuid2& guid)
{
    m_browser->SetNetworkGuid(guid);
}

void ObjectBrowserManager::ResetNetworkGuid()
{
    m_browser->SetNetworkGuid(QXGuid2(0));
}

void ObjectBrowserManager::TheSubscriber::OnAfterEvent(int kind, int subKind, void* sender, void* data, LPARAM extra)
{
    OnEvent(kind, subKind, sender, data, extra);
}

void ObjectBrowserManager::TheSubscriber::OnEvent(int kind, int subKind, void* sender, void* data, LPARAM)
{
    ObjectBrowser& browser = *m_manager->GetBrowser();
    switch (kind) {
    case kWorkspace:
        // The workspace root sends the event with the workspace as its data.
        if (subKind == kOpened && data) {
            auto* node = static_cast<docbase::Node*>(data);
            browser.SetNetworkGuid(node->GetGuid());
            browser.Fill();
        } else if (subKind == kClosing) {
            // The reverse of opening: the tree is emptied while the workspace's identifier is
            // still set, and only then is the identifier reset.
            browser.Clear();
            browser.SetNetworkGuid(QXGuid2(0));
        } else if (subKind == kRenamed) {
            if (auto* window = dynamic_cast<IMessageWindow*>(browser.GetOwnerWnd()); window && window->IsWindow())
                window->PostMessage(kWorkspaceChangedMessage, 0, 0);
        }
        return;
    case kDevices:
        if (!data)
            return;
        if (subKind == kAdded) {
            Add(browser, *static_cast<ConfDeviceInfo*>(data));
        } else if (subKind == kDeleted) {
            // A deletion brings a list of names, as DeleteEndSystem sends it, and not a device
            // record like the other subkinds.
            for (const std::string& name : *static_cast<std::vector<std::string>*>(data))
                browser.RemoveDeviceItem(name.c_str());
        } else if (subKind == kChanged) {
            auto* device = static_cast<ConfDeviceInfo*>(data);
            // The type may have changed and with it the node the device belongs under, so the item
            // is made anew rather than edited.
            browser.RemoveDeviceItem(device->name.c_str());
            Add(browser, *device);
        } else if (subKind == kRenamed && sender) {
            auto* old = static_cast<docbase::CHostName*>(sender);
            auto* device = static_cast<ConfDeviceInfo*>(data);
            // The sender holds the old name and type. With the same type the item is renamed in
            // place; with another it has to move to a different type node.
            if (old->GetType() == devicekinds::SubTypeOf(*device)) {
                browser.RenameDeviceItem(old->GetDeviceName(), device);
            } else {
                browser.RemoveDeviceItem(old->GetDeviceName().c_str());
                Add(browser, *device);
            }
        }
        return;
    case kGroupMembers:
        if (data && (subKind == kAdded || subKind == kDeleted))
            browser.RefreshGroupDevices(static_cast<netmodel::DeviceList*>(data));
        return;
    case kGroupDocuments: {
        auto* group = static_cast<netmodel::DeviceList*>(data);
        if (!group)
            return;
        if (subKind == kAdded)
            browser.AddDeviceGroupItem(group);
        else if (subKind == kDeleted)
            browser.RemoveDeletedDeviceGroup(group->GetName().c_str());
        else if (subKind == kChanged)
            browser.RefreshGroupItem(group);
        return;
    }
    default:
        return;
    }
}
