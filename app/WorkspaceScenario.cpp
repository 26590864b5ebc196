/*
 * Turns a report request into an HTML file. The page text is composed on the caller's thread from
 * the network model, then a detached thread writes it and calls back with the path and a status.
 * Jobs and the scenario share one State block through a shared_ptr, so a job that outlives the
 * scenario still has a valid mutex and counter. A job is counted before its thread starts and
 * counted out under the lock that covers its callback, which lets the destructor wait for zero.
 */
#include "app/WorkspaceScenario.h"

#include "outside/netfacts/GlobalNetworkInfo.h"
#include "platform/core/FileText.h"
#include "reportdesk/ReportTypeName.h"

#include <QDateTime>
#include <QString>

#include <log4cpp/Category.hh>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

// The lock guards running and closed, and idle is signalled after each decrement of running. The
// block is owned jointly by the scenario and its jobs.
struct WorkspaceScenario::State {
    std::mutex lock;
    std::condition_variable idle;
    int running = 0;
    bool closed = false;
};

namespace {

QString esc(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped(); }

const char* kindOf(const ConfDeviceInfo& device)
{
    switch (DeviceTypeCode::CodeOf(device)) {
    case DeviceTypeCode::kRouter: return "Router";
    case DeviceTypeCode::kFirewall: return "Firewall";
    case DeviceTypeCode::kLayer2Switch: return "Switch";
    case DeviceTypeCode::kEndHost: return "End host";
    default: return "Device";
    }
}

QString page(const QString& title, const QString& body)
{
    // The three values go in with one arg call, which replaces all the places in a single pass, so
    // a percent sign and digit inside body are left as they are.
    return QStringLiteral("<html><head><title>%1</title></head><body><h1>%1</h1>"
                          "<p>Made %2</p>%3</body></html>")
        .arg(title.toHtmlEscaped(), QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), body);
}

QString inventory(const GlobalNetworkInfo& model)
{
    QString rows;
    const std::vector<ConfDeviceInfo*> devices = model.getDevices(0, 0);
    for (const ConfDeviceInfo* device : devices) {
        QStringList addresses;
        // Interfaces whose address is 0 are left out; a device with no others gets an empty last
        // cell.
        for (const AnInterfaceInfo* i : model.getRouterInterfaces(device->name, false))
            if (i->getAddress() != 0)
                addresses << esc(i->getName() + " " + i->getPrimaryIp() + "/" + i->getMaskText());
        rows += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td></tr>")
                    .arg(esc(device->name), QString::fromLatin1(kindOf(*device)),
                         esc(device->configFileName), addresses.join(QStringLiteral("<br/>")));
    }
    // The count goes in first and the rows last, so that text such as %1 in a device name is not
    // taken for a place to fill.
    return QStringLiteral("<p>%1 devices</p><table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">"
                          "<tr><th>Device</th><th>Kind</th><th>Configuration file</th><th>Interfaces</th></tr>"
                          "%2</table>")
        .arg(devices.size())
        .arg(rows);
}

} // namespace

WorkspaceScenario::WorkspaceScenario() : m_state(std::make_shared<State>()) {}

WorkspaceScenario::~WorkspaceScenario()
{
    // A job holds this lock during its callback, so the destructor waits here until a callback in
    // progress has returned.
    std::unique_lock<std::mutex> lock(m_state->lock);
    m_state->closed = true;
    // The wait gives up the lock so that jobs can finish, for five seconds at most. A job that
    // ends later finds closed set and skips its callback.
    if (!m_state->idle.wait_for(lock, kCloseLimit, [this] { return m_state->running == 0; }))
        log4cpp::Category::getInstance("gui").warn("A report job still runs at close; it will call nobody");
}

bool WorkspaceScenario::IsAvailable(std::string& message) const
{
    if (GlobalNetworkInfo::instance())
        return true;
    message = "No workspace is open. Open a workspace to make its reports.";
    return false;
}

std::string WorkspaceScenario::MakeReportPage(int type, const GlobalNetworkInfo* model, int& status)
{
    const QString title = ReportTypeName(type);
    // Failure is assumed first, so both explanatory pages below return 1; only the type 4
    // inventory sets 0.
    status = 1;
    if (!model)
        return page(title, QStringLiteral("<p>No workspace is open.</p>")).toStdString();
    if (type == 4) {
        status = 0;
        return page(title, inventory(*model)).toStdString();
    }
    return page(title, QStringLiteral("<p>This program cannot make the report of type %1: its checks are not "
                                      "part of this build.</p>")
                           .arg(type))
        .toStdString();
}

bool WorkspaceScenario::GenerateReportAsync(int type, const std::string& folder, ReportCallback callback, void* user)
{
    // A false return means that no job was started and the callback will not be called.
    if (!callback || folder.empty())
        return false;
    int status = 1;
    std::string text = MakeReportPage(type, GlobalNetworkInfo::instance(), status);
    // The serial keeps names apart within one second: the first two reports of a run end in _1 and
    // _2.
    static std::atomic<int> serial{0};
    const std::string path =
        (std::filesystem::path(folder) /
         QStringLiteral("report%1_%2_%3.html")
             .arg(type)
             .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss")))
             .arg(++serial)
             .toStdString())
            .string();
    {
        // The closed test and the increment share one lock, so a job is either refused or seen by
        // the destructor's wait.
        const std::lock_guard<std::mutex> lock(m_state->lock);
        if (m_state->closed)
            return false;
        ++m_state->running;
    }
    // The thread captures the State and copies of the text and path, not this, because the
    // scenario may be gone before the file is written.
    std::thread([state = m_state, path, text = std::move(text), status, callback, user] {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        std::string error;
        const bool written = platform::ReplaceFileText(path, text, &error);
        if (!written)
            log4cpp::Category::getInstance("gui").warn("The report " + path + " cannot be written: " + error);
        // The callback runs with this lock held, so it must not start another report or destroy
        // the scenario: both take the same non-recursive mutex.
        const std::lock_guard<std::mutex> lock(state->lock);
        // A page that was written passes on its own status, so an unsupported type still reports
        // 1; a failed write reports 1 whatever the page's status was.
        if (!state->closed)
            callback(path, written ? status : 1, user);
        --state->running;
        state->idle.notify_all();
    }).detach();
    return true;
}
