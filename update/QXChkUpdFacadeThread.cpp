// The library's background check: the worker thread, the notifier calls, the
// update tip and closing.
#include "update/QXChkUpdFacade.h"

#include "update/UpdateLog.h"

// Starts a check on m_worker and does not wait for its result. True means that a check is running:
// the new one, or one already under way, in which case this call's notifier and reportFailures are
// dropped.
bool QXChkUpdFacade::CheckByThread(IQXChkUpdNotifier* notifier, bool reportFailures)
{
    if (!idle.load())
        return true;
    m_reportFailures = reportFailures;
    idle = false;
    // The old thread has to be joined before m_worker is assigned again, since assigning over a
    // joinable std::thread ends the program. The join also guarantees that the last run no longer
    // uses m_downloadedPacks.
    CloseThreadHandle();
    m_downloadedPacks.clear();
    if (!m_notifier || notifier)
        m_notifier = notifier;
    m_cancel = false;
    {
        // Cleared before the thread exists. Done afterwards, it could overwrite the true of a
        // worker that had already finished, and Close() would wait for nothing.
        std::lock_guard<std::mutex> lock(m_doneLock);
        m_workerDone = false;
    }
    try {
        m_worker = std::thread([this] {
            CheckAndDownload();
            // The flag changes under the lock so that Close() cannot miss the signal between
            // testing m_workerDone and going to sleep.
            std::lock_guard<std::mutex> lock(m_doneLock);
            m_workerDone = true;
            m_doneSignal.notify_all();
        });
    } catch (const std::system_error&) {
        updatelog::Info("\n\n Failed to start auto update thread");
        // No thread was created, so both flags go back to their resting state; otherwise every
        // later call would take a check to be running.
        std::lock_guard<std::mutex> lock(m_doneLock);
        m_workerDone = true;
        idle = true;
        return false;
    }
    updatelog::Info("\n\n Successed to start auto update thread");
    return true;
}

// The lock is held during the notifier call, which makes Close() wait for it before cancelling. A
// notifier must therefore not call Close() itself: the worker would be waiting for its own end.
void QXChkUpdFacade::Report(int reason)
{
    std::lock_guard<std::mutex> lock(m_notifyLock);
    if (m_reportFailures && m_notifier && !Cancelled())
        m_notifier->NoNewPacket(reason);
}

void QXChkUpdFacade::ReportNotes(const std::string& notes)
{
    std::lock_guard<std::mutex> lock(m_notifyLock);
    if (m_notifier && !Cancelled()) {
        updatelog::Info("Tell front end update info.");
        m_notifier->OnNewPacketArrive(notes);
    }
}

// The worker's whole run: check, download, unzip. Each path reports before it sets idle, because
// once idle is true a new CheckByThread() may replace m_reportFailures and m_notifier.
void QXChkUpdFacade::CheckAndDownload()
{
    updatelog::Info("Begin to check update info.");
    int first = 0;
    int last = -1;
    if (!Check(first, last)) {
        Report(NO_UPDATE_AVAILABLE);
        idle = true;
        updatelog::Info("No Auto Update Info, return.");
        return;
    }
    if (!Download(first, last)) {
        Report(UPDATE_DOWNLOAD_FAILED);
        idle = true;
        updatelog::Info("Failed to download update files.");
        return;
    }
    std::string notes;
    if (Unzip(first, notes)) {
        // The host hears of the packs while the check still counts as running.
        ReportNotes(notes);
        idle = true;
        updatelog::Info("End checking update info.");
    } else {
        Report(UPDATE_DOWNLOAD_FAILED);
        idle = true;
        updatelog::Info("Failed tp Unzip update files.");
    }
}

void QXChkUpdFacade::CloseThreadHandle()
{
    // Only a finished worker is left here (a new check starts while idle).
    if (m_worker.joinable())
        m_worker.join();
}

// Waits up to m_closeLimit, then cancels and waits up to kStopGrace more. True means no worker is
// left. After false m_worker is still joinable, so a later call can try again.
bool QXChkUpdFacade::Close()
{
    if (!m_worker.joinable())
        return true;
    std::unique_lock<std::mutex> lock(m_doneLock);
    const auto done = [this] { return m_workerDone; };
    // A running check is let finish within the limit; it is stopped only
    // when the limit runs out.
    if (!m_doneSignal.wait_for(lock, m_closeLimit, done)) {
        // Released first so that the worker can mark itself done meanwhile, and so that m_doneLock
        // and m_notifyLock are never held together.
        lock.unlock();
        {
            // Once this is set no notifier call starts, and one that runs has ended.
            std::lock_guard<std::mutex> notifying(m_notifyLock);
            m_cancel = true;
        }
        updatelog::Warn("The update check did not end within %lld ms; it is stopped",
                        static_cast<long long>(m_closeLimit.count()));
        lock.lock();
        if (!m_doneSignal.wait_for(lock, kStopGrace, done)) {
            updatelog::Warn("The stopped update check has not ended");
            return false;
        }
    }
    lock.unlock();
    // The worker has only its return left, so this is brief. It also makes m_worker not joinable,
    // and a second Close() answers at once.
    m_worker.join();
    return true;
}

// Everything but InstallNow comes back as DEAL_INSTALL_LATER. Ignoring differs from postponing
// only in that DeletePatch() is called first.
tagDealCode QXChkUpdFacade::ShowUpdateTip(const std::string& notes)
{
    if (!m_tip) {
        updatelog::Warn("No update tip to show; the packs wait");
        return DEAL_INSTALL_LATER;
    }
    switch (m_tip->Ask(notes)) {
    case IUpdateTip::InstallNow:
        return DEAL_INSTALL_NOW;
    case IUpdateTip::IgnoreUpdate:
        DeletePatch();
        return DEAL_INSTALL_LATER;
    default:
        return DEAL_INSTALL_LATER;
    }
}

// Runs the same steps on the calling thread, asking through the tip instead of a notifier. True
// means the packs were unpacked, whatever the user chose; on false, answer stays
// DEAL_INSTALL_LATER.
bool QXChkUpdFacade::CheckByBlock(tagDealCode& answer)
{
    answer = DEAL_INSTALL_LATER;
    m_downloadedPacks.clear();
    int first = 0;
    int last = -1;
    if (!Check(first, last) || !Download(first, last))
        return false;
    std::string notes;
    if (!Unzip(first, notes))
        return false;
    answer = ShowUpdateTip(notes);
    return true;
}
