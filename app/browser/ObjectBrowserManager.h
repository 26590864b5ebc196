#pragma once
// Owns the program's object browser and keeps it in step with the workspace:
// its subscriber turns the events of workspaces (266), devices (265) and
// device groups (263, 1288) into tree operations. The main frame owns the
// manager; the browser lives exactly as long. Events arrive on the GUI thread.
#include "outside/basekit/EventSubscriber.h"
#include "outside/basekit/QXGuid2.h"

#include <memory>

class ObjectBrowser;

class ObjectBrowserManager {
public:
    ObjectBrowserManager();
    ~ObjectBrowserManager();
    ObjectBrowserManager(const ObjectBrowserManager&) = delete;
    ObjectBrowserManager& operator=(const ObjectBrowserManager&) = delete;

    ObjectBrowser* GetBrowser() const { return m_browser.get(); }
    void SetNetworkGuid(const QXGuid2& guid);
    void ResetNetworkGuid();

    class TheSubscriber : public EventSubscriber {
    public:
        explicit TheSubscriber(ObjectBrowserManager* manager) : m_manager(manager) {}
        bool OnBeforeEvent(int, int, void*, void*, LPARAM) override { return true; }
        void OnAfterEvent(int kind, int subKind, void* sender, void* data, LPARAM extra) override;
        void OnEvent(int kind, int subKind, void* sender, void* data, LPARAM extra);

    private:
        ObjectBrowserManager* m_manager;
    };

private:
    std::unique_ptr<ObjectBrowser> m_browser;
    std::unique_ptr<TheSubscriber> m_subscriber;
};
