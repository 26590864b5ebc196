#include "app/startpage/AdvertisementFetcher.h"

#include "facetpack/ResourceIds.h"
#include "outside/basekit/CAsnycHttp.h"
#include "outside/basekit/CConf.h"
#include "outside/basekit/CGlobalSet.h"
#include "outside/basekit/CMarkup.h"

#include <condition_variable>
#include <mutex>

struct AdvertisementFetcher::State {
    std::mutex lock;
    std::condition_variable changed;
    bool signalled = false; // the auto-reset stop event
    bool ended = false;
    platform::MessageHandle owner = 0;
    Timing timing;
    // Read on the starting thread: the edition, and the settings file that
    // names the address (the thread reads it through a reader of its own, as
    // the global settings' readers belong to the GUI thread).
    std::string edition;
    std::string settingsFile;

    // Waits for the event; true when it was signalled (and resets it).
    bool WaitForStop(std::chrono::milliseconds limit)
    {
        std::unique_lock<std::mutex> g(lock);
        if (!changed.wait_for(g, limit, [this] { return signalled; }))
            return false;
        signalled = false;
        return true;
    }
};

namespace {

void Attempt(const AdvertisementFetcher::State& state)
{
    // The address of CGlobalSet::GetAdvertiseUrl, read again at every attempt.
    const CConf settings(state.settingsFile);
    UrlParts url;
    if (!ParseUrl(settings.GetStringValue("url", "Advertise", ""), url) || url.service == UrlParts::kOther)
        return;
    CAsnycHttp http(url.server, url.service == UrlParts::kHttps, url.port, state.timing.connectMs,
                    state.timing.sendMs, state.timing.receiveMs, CAsnycHttp::kAccessPreconfig, "", "", "");
    std::string response;
    if (!http.Send(url.object, "", response))
        return;
    auto item = std::make_unique<AdvertisementItem>();
    if (!AdvertisementFetcher::ParseDocument(response, state.edition, *item))
        return;
    // Dropped (and freed) when the owner is gone.
    platform::PostObject(state.owner, WM_QX_ADVERTISEMENT, std::move(item));
}

void Run(std::shared_ptr<AdvertisementFetcher::State> state)
{
    try {
        do {
            try {
                if (state->owner != 0)
                    Attempt(*state);
            } catch (...) {
                // An attempt fails silently; the next one comes after the wait.
            }
        } while (!state->WaitForStop(state->timing.wait));
    } catch (...) {
    }
    std::lock_guard<std::mutex> g(state->lock);
    state->ended = true;
    state->changed.notify_all();
}

} // namespace

AdvertisementFetcher::AdvertisementFetcher() = default;

AdvertisementFetcher::~AdvertisementFetcher()
{
    Stop();
    Join();
    CloseHandles();
}

std::string AdvertisementFetcher::EditionElement(int runModel)
{
    return runModel == 2 ? "sketch_edition_lite" : "sketch_edition";
}

bool AdvertisementFetcher::ParseDocument(const std::string& xml, const std::string& edition,
                                         AdvertisementItem& item)
{
    CMarkup markup;
    if (!markup.SetDoc(xml))
        return false;
    for (const char* level : {"root", "ad"}) {
        if (!markup.FindElem(level) || !markup.IntoElem())
            return false;
    }
    if (!markup.FindElem(edition) || !markup.IntoElem() || !markup.FindElem("item"))
        return false;
    item.text = markup.GetData();
    item.link = markup.GetAttrib("url");
    return true;
}

void AdvertisementFetcher::Start(platform::MessageHandle owner)
{
    if (m_thread.joinable()) {
        Stop();
        Join();
    }
    CloseHandles();
    m_state = std::make_shared<State>();
    m_state->owner = owner;
    m_state->timing = m_timing;
    m_state->edition = EditionElement(CGlobalSet::Instance()->GetRunModel());
    m_state->settingsFile = CGlobalSet::Instance()->GetSecondConf()->GetFileName();
    m_thread = std::thread(Run, m_state);
}

void AdvertisementFetcher::Stop()
{
    if (!m_state)
        return;
    std::lock_guard<std::mutex> g(m_state->lock);
    m_state->signalled = true;
    m_state->changed.notify_all();
}

bool AdvertisementFetcher::Join()
{
    if (!m_thread.joinable())
        return true;
    const auto limit = std::chrono::milliseconds(m_state->timing.connectMs + m_state->timing.sendMs +
                                                 m_state->timing.receiveMs + 5000);
    bool ended = false;
    {
        std::unique_lock<std::mutex> g(m_state->lock);
        ended = m_state->changed.wait_for(g, limit, [this] { return m_state->ended; });
    }
    if (ended) {
        m_thread.join();
        return true;
    }
    // The thread holds its own share of the state and posts only through the
    // owner's handle, so it may finish on its own.
    m_thread.detach();
    return false;
}

void AdvertisementFetcher::CloseHandles()
{
    if (m_thread.joinable())
        return; // still running: Join first
    m_state.reset();
}

bool AdvertisementFetcher::IsRunning() const
{
    if (!m_thread.joinable() || !m_state)
        return false;
    std::lock_guard<std::mutex> g(m_state->lock);
    return !m_state->ended;
}
