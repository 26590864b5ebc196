#pragma once
// What the host of a background update check implements. Called on the
// checker's worker thread: an implementation must not touch windows there.
// The checker never owns or deletes its notifier.
#include <string>

// Reasons of NoNewPacket.
enum {
    NO_UPDATE_AVAILABLE = 1,    // the check refused, failed or found nothing to take
    UPDATE_DOWNLOAD_FAILED = 2, // no pack could be downloaded, or none unpacked
};

class IQXChkUpdNotifier {
public:
    IQXChkUpdNotifier();
    IQXChkUpdNotifier(const IQXChkUpdNotifier&);
    IQXChkUpdNotifier& operator=(const IQXChkUpdNotifier&);

    // Packs were downloaded and unpacked; notes are their release notes.
    virtual void OnNewPacketArrive(const std::string& notes);
    // A check ended without new packs (only when failures are to be reported).
    virtual void NoNewPacket(int reason);

protected:
    ~IQXChkUpdNotifier() = default;
};
