/*
 * Listens for deleted and renamed devices and passes each change on to the group and cloud stores
 * of the workspace open at that moment, which write it to the database themselves. Failures are
 * logged, as an event has no caller to answer to.
 */
#include "outside/worksetstore/CDeviceEventFollower.h"

#include "outside/basekit/EventDispatcher.h"
#include "outside/docbase/CHostName.h"
#include "outside/worksetstore/CBaseline.h"
#include "switchfacts/ConfDeviceInfo.h"

#include <log4cpp/Category.hh>

#include <string>
#include <vector>

CDeviceEventFollower::CDeviceEventFollower(std::function<CBaseline*()> current) : m_current(std::move(current))
{
    EventDispatcher::Instance()->Register(kDeviceEvent, kDeleted, this);
    EventDispatcher::Instance()->Register(kDeviceEvent, kRenamed, this);
}

// The base leaves the bus.
CDeviceEventFollower::~CDeviceEventFollower() = default;

void CDeviceEventFollower::OnAfterEvent(int kind, int subKind, void* sender, void* data, LPARAM)
{
    // Asked anew at each event, so switching workspaces needs no new registration; with none open
    // the event is ignored.
    CBaseline* baseline = m_current ? m_current() : nullptr;
    if (kind != kDeviceEvent || !data || !baseline || !baseline->GetDeviceGroups())
        return;
    int groups = 0, clouds = 0;
    if (subKind == kDeleted) {
        // The sub-kind alone decides what data points to: a list of names here, the device record
        // in the rename branch. A sender must match these types exactly, as the casts check
        // nothing.
        const auto& names = *static_cast<const std::vector<std::string>*>(data);
        groups = baseline->GetDeviceGroups()->RemoveDevices(names);
        clouds = baseline->GetMplsClouds()->RemoveDevices(names);
    } else if (subKind == kRenamed && sender) {
        const std::string& from = static_cast<const docbase::CHostName*>(sender)->GetDeviceName();
        const std::string& to = static_cast<const ConfDeviceInfo*>(data)->name;
        groups = baseline->GetDeviceGroups()->RenameDevice(from, to);
        clouds = baseline->GetMplsClouds()->RenameDevice(from, to);
    }
    if (groups < 0 || clouds < 0)
        log4cpp::Category::getInstance("workspace")
            .error("device groups or MPLS clouds could not follow a device change: %s",
                   baseline->GetDeviceGroups()->GetLastError().c_str());
}
