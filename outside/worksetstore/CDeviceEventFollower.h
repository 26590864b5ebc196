#pragma once
// Keeps the device groups and MPLS clouds of the open workspace in step with
// its devices whoever changes them: after a device was renamed (event 265/165,
// sender the old name as docbase::CHostName, data the record) its places take
// the new name; after devices were removed (265/83, data the names) they
// leave every group and cloud. Owned by the workspace root, which it asks for
// the open workspace. GUI thread only.
#include "outside/basekit/EventSubscriber.h"

#include <functional>

class CBaseline;

class CDeviceEventFollower : public EventSubscriber {
public:
    static constexpr int kDeviceEvent = 265;
    static constexpr int kDeleted = 83;
    static constexpr int kRenamed = 165;

    explicit CDeviceEventFollower(std::function<CBaseline*()> current);
    ~CDeviceEventFollower() override;

    void OnAfterEvent(int kind, int subKind, void* sender, void* data, LPARAM extra) override;

private:
    std::function<CBaseline*()> m_current;
};
