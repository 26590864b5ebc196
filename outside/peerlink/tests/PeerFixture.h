/*
 * Gives transfer tests their settings, an event recorder, a simple actor and helpers for looking
 * at files. A test makes a centre from Settings with an inbox of its own; centres given the same
 * keys can open each other's frames, and different keys make a transfer fail. An EventRecorder
 * notes events from its construction on, so it has to exist before the transfer starts.
 */
#pragma once
// Two transfer centres on 127.0.0.1, each with its own inbox and port, and a
// recorder of the transfer's events.
#include "outside/basekit/EventDispatcher.h"
#include "outside/peerlink/P2PEvents.h"
#include "outside/peerlink/P2PSendCenter.h"
#include "outside/peerlink/QXP2PCenter.h"
#include "platform/core/testsupport/TempFolder.h"

#include <QFile>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace peertest {

struct Event {
    int kind;
    int subKind;
    long long value;
    std::string error;  // a send failure's text
};

class EventRecorder : public EventSubscriber {
public:
    EventRecorder()
    {
        EventDispatcher::Instance()->Register(peerlink::kReceiveEvent, this);
        EventDispatcher::Instance()->Register(peerlink::kSendEvent, this);
    }
    // Takes the recorder off the bus, which would otherwise still hold a pointer to it.
    ~EventRecorder() override { EventDispatcher::Instance()->UnRegister(this); }
    void OnAfterEvent(int kind, int subKind, void* sender, void*, LPARAM extra) override
    {
        Event e{kind, subKind, static_cast<long long>(extra), {}};
        // Only a send failure is sure to have a P2PSendCenter as sender, so the cast waits for
        // this check. The text is copied now because the centre deletes the send once it is done.
        if (subKind == peerlink::kSendError)
            e.error = static_cast<P2PSendCenter*>(sender)->GetLastError();
        events.push_back(e);
    }
    int Count(int subKind) const
    {
        int n = 0;
        for (const Event& e : events)
            n += e.subKind == subKind;
        return n;
    }
    std::string LastError() const
    {
        // Searched from the back, so the newest failure wins; with none recorded the answer is
        // empty.
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->subKind == peerlink::kSendError)
                return it->error;
        return {};
    }
    std::vector<Event> events;
};

inline P2PSettings Settings(const std::string& inbox, const std::string& user, const peerlink::TransferKeys& keys)
{
    P2PSettings s;
    // Port 0 lets the system pick a free one, so two centres do not collide; GetPort tells which
    // it is.
    s.port = 0;
    s.listenAddress = "127.0.0.1";
    s.inboxFolder = inbox + "/";
    s.userName = user;
    s.hostName = "host-" + user;
    s.keys = keys;
    s.hasKeys = true;
    s.timeout = std::chrono::milliseconds(5000);
    return s;
}

// The names in a folder (the list file included).
inline std::vector<std::string> FolderNames(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that cannot be read gives an empty list and throws nothing.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    // Directory order is unspecified; sorting lets a test compare against a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

inline std::string ReadFile(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    // A file that cannot be opened reads the same as an empty one, so a test for existence needs
    // FolderNames.
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

// An actor for one extension, as the program's are.
class ExtensionActor : public P2PActor {
public:
    ExtensionActor(int kind, std::string ext) : P2PActor(kind, 1), m_ext(std::move(ext)) {}
    bool AcceptsFile(const std::string& path) override { return HasExtension(path, m_ext); }

private:
    std::string m_ext;
};

} // namespace peertest
