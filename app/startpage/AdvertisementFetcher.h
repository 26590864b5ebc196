#pragma once
// The advertisement fetcher: a worker thread that fetches the advertisement
// document from the address of the global settings, picks the item of the
// running edition and posts its text and link to the owner (WM_USER+146), then
// waits ten minutes and tries again, until Stop.
//
// The owner is named by its message handle: a post to an owner that is gone
// is dropped and its payload freed, so the thread never reaches a destroyed
// window. The payload is an AdvertisementItem, taken by the handler with
// platform::TakePayload. The thread shares its state with the fetcher through
// a shared pointer, so a Join that gives up at its limit leaves a thread that
// touches nothing the fetcher frees.
//
// Stop does not cut a request short: an attempt ends within the HTTP time-outs.
// Start, Stop, Join and CloseHandles are called on one thread (the GUI thread).
#include "platform/ui/MessageTarget.h"

#include <chrono>
#include <memory>
#include <string>
#include <thread>

struct AdvertisementItem {
    std::string text;
    std::string link;
};

class AdvertisementFetcher {
public:
    struct Timing {
        std::chrono::milliseconds wait{600000};
        int connectMs = 15000;
        int sendMs = 20000;
        int receiveMs = 20000;
    };

    AdvertisementFetcher();
    ~AdvertisementFetcher();
    AdvertisementFetcher(const AdvertisementFetcher&) = delete;
    AdvertisementFetcher& operator=(const AdvertisementFetcher&) = delete;

    // Starts the thread for the owner; a thread still running is stopped and
    // joined first.
    void Start(platform::MessageHandle owner);
    // Signals the stop event when there is one.
    void Stop();
    // Waits until the thread has ended, at most the longest time one attempt
    // can take plus a margin; true when it ended (or there was none).
    bool Join();
    void CloseHandles();
    bool IsRunning() const;

    // Before Start (tests shorten the wait and the time-outs).
    void SetTiming(const Timing& timing) { m_timing = timing; }

    // "sketch_edition_lite" for run model 2, else "sketch_edition".
    static std::string EditionElement(int runModel);
    // root/ad/<edition>/item: its content and "url" attribute; false when the
    // document does not read or a level is missing.
    static bool ParseDocument(const std::string& xml, const std::string& edition, AdvertisementItem& item);

    struct State;

private:
    Timing m_timing;
    std::shared_ptr<State> m_state;
    std::thread m_thread;
};
