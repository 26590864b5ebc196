#pragma once
// The main program's update notifier: each report of the update checker's
// worker thread becomes one WM_USER+23 message to the owner (the main frame),
// so that everything visible happens on the GUI thread.
//   pack notes: wParam 0, lParam the payload std::vector<char> (the notes,
//               then three zero bytes), taken by the handler with
//               platform::TakePayload<std::vector<char>>; freed with the
//               message when it is never handled;
//   no pack:    wParam the checker's reason, lParam 0.
// The owner is a message handle: a post to a frame that is gone is dropped.
#include "platform/ui/MessageTarget.h"
#include "update/IQXChkUpdNotifier.h"

#include <string>

class QXChkUpdFacade;

class CQXChkUpdNotifierImpl : public IQXChkUpdNotifier {
public:
    CQXChkUpdNotifierImpl() = default;
    explicit CQXChkUpdNotifierImpl(platform::MessageHandle owner) : m_owner(owner) {}
    ~CQXChkUpdNotifierImpl() { m_owner = 0; }

    // Set once, before any check starts.
    void SetOwner(platform::MessageHandle owner) { m_owner = owner; }
    platform::MessageHandle GetOwner() const { return m_owner; }

    void OnNewPacketArrive(const std::string& notes) override;
    void NoNewPacket(int reason) override;

private:
    platform::MessageHandle m_owner = 0;
};

// Gives the facade its folders from the program's path: the program folder
// (its first member), the parent folder as target and parent + "Updates/" as
// update folder, each with its trailing separator. A path with fewer than two
// separators (the first character is never looked at) changes nothing; false
// then.
bool SetUpdateFolders(QXChkUpdFacade* facade, const std::string& modulePath);
// The same for the running program.
bool SetUpdateFolders(QXChkUpdFacade* facade);
