/*
 * Runs ping, traceroute, ssh and telnet as outside programs against a device or an address.
 * ResolveTarget turns a device name into host, user, port and protocol. StartTool then opens an
 * output window for ping or traceroute, NewLiveCli starts a terminal of its own, and
 * RetrieveLiveConfig runs ssh in the background and saves the output into a data set. These paths
 * share settings that are read once. Output windows and retrieval sessions are kept in two lists,
 * from which IsLiveAccessBusy tells whether something still runs. A retrieval's result arrives
 * later, through the notifier or a message box.
 */
#include "outside/devicebridge/GuiLiveAccessCenter.h"

#include "outside/basekit/CGlobalSet.h"
#include "outside/basekit/QXDataSet.h"
#include "outside/devicebridge/LiveAccessSettingsDlg.h"
#include "outside/devicebridge/LiveOutputWindow.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/netaddrlib/IpAddress.h"
#include "outside/worksetstore/CBaseline.h"
#include "outside/worksetstore/CNetworkBase.h"
#include "outside/worksetstore/CWorkspaceDevices.h"
#include "platform/ui/MessageBox.h"
#include "platform/core/Process.h"
#include "switchfacts/ConfDeviceInfo.h"
#include "switchfacts/DeviceSetting.h"

#include <QApplication>
#include <QFile>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include <log4cpp/Category.hh>

namespace {

constexpr const char* kSection = "LiveAccess";

// A host handed to a tool must not read as one of its options, nor hold blanks or control
// characters: names come from configuration files.
bool UsableHost(const std::string& host)
{
    // An empty host would leave the tool without a target, and one such as "-f" would be read as
    // an option.
    if (host.empty() || host[0] == '-')
        return false;
    // Taking the characters as unsigned char matters: bytes above 0x7f, as in UTF-8 names, could
    // otherwise be negative and be refused as control characters.
    return std::none_of(host.begin(), host.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

// An empty user is acceptable because the -l option is then left out; a given one has to meet the
// same rule as a host.
bool UsableUser(const std::string& user)
{
    return user.empty() || UsableHost(user);
}

void Refuse(QWidget* parent, const QString& text)
{
    platform::MessageBox(parent, text, {}, platform::MB_ICONINFORMATION);
}

} // namespace

LiveAccessSettings LiveAccessSettings::Load()
{
    LiveAccessSettings s;
    CConf* conf = CGlobalSet::Instance()->GetConf();
    // Without a configuration the struct's own defaults stand. The calls below hand in the same
    // defaults as their last argument.
    if (!conf)
        return s;
    s.pingProgram = conf->GetStringValue(kSection, "Ping", s.pingProgram);
    s.tracerouteProgram = conf->GetStringValue(kSection, "Traceroute", s.tracerouteProgram);
    s.sshProgram = conf->GetStringValue(kSection, "Ssh", s.sshProgram);
    s.telnetProgram = conf->GetStringValue(kSection, "Telnet", s.telnetProgram);
    s.terminal = conf->GetStringValue(kSection, "Terminal", s.terminal);
    s.showConfigCommand = conf->GetStringValue(kSection, "ShowConfigCommand", s.showConfigCommand);
    // The limits keep a mistyped number from making a useless or endless run: a PingCount of 0
    // becomes 1 and 500 becomes 100, and MaxHops stays within 1 to 64. The time limits below are
    // taken as they are.
    s.pingCount = std::clamp(conf->GetIntValue(kSection, "PingCount", s.pingCount), 1, 100);
    s.maxHops = std::clamp(conf->GetIntValue(kSection, "MaxHops", s.maxHops), 1, 64);
    s.pingTimeLimitMs = conf->GetIntValue(kSection, "PingTimeLimit", s.pingTimeLimitMs);
    s.tracerouteTimeLimitMs = conf->GetIntValue(kSection, "TracerouteTimeLimit", s.tracerouteTimeLimitMs);
    s.retrieveTimeLimitMs = conf->GetIntValue(kSection, "RetrieveTimeLimit", s.retrieveTimeLimitMs);
    return s;
}

GuiLiveAccessCenter* GuiLiveAccessCenter::Instance()
{
    static GuiLiveAccessCenter centre;
    return ResolveAdaptor(centre);
}

const char* GuiLiveAccessCenter::GetDllKey() const
{
    return "GuiLiveAccessCenter";
}

const LiveAccessSettings& GuiLiveAccessCenter::GetSettings()
{
    // The configuration is read on first use and not at construction; later calls answer the
    // stored copy.
    if (!m_settingsLoaded) {
        m_settings = LiveAccessSettings::Load();
        m_settingsLoaded = true;
    }
    return m_settings;
}

std::string GuiLiveAccessCenter::GetCurrentDataSetName()
{
    CBaseline* baseline = QXRoot::Instance()->GetCurrentBaseline();
    if (!baseline)
        return {};
    const std::string name = baseline->GetProperty("CurrentDataSet");
    // An open workspace that names no data set falls back to "Current"; an empty answer therefore
    // means that no workspace is open.
    return name.empty() ? std::string("Current") : name;
}

bool GuiLiveAccessCenter::ResolveTarget(const std::string& name, LiveTarget& target)
{
    // The starting point is the name itself as host, no user, and telnet on port 23. It stays in
    // force when there is no workspace or network, or when the name is not a known device, which
    // is how a bare address can pass through here as well.
    target = LiveTarget{name, {}, 23, false};
    CBaseline* baseline = QXRoot::Instance()->GetCurrentBaseline();
    CNetworkBase* network = QXRoot::Instance()->GetCurrentNetwork();
    if (baseline && network) {
        if (ConfDeviceInfo* device = network->GetDevices().Find(name)) {
            if (DeviceSetting* setting = device->getDeviceSetting(&baseline->GetFileSystem())) {
                // A zero management address means that none is set; the device name then remains
                // the host and is left to the tool to resolve.
                if (!setting->getManageIpAddr().isZero())
                    target.host = setting->getManageIpAddr().textForm();
                target.user = setting->getUserName();
                // The access method is a set of bits, so a device that allows SSH among other
                // methods is reached by SSH, and the port is taken to match.
                target.ssh = (setting->getAccessMethod() & DeviceSetting::AccessSSH) != 0;
                target.port = target.ssh ? setting->getSSHPort() : setting->getTelnetPort();
            }
        }
    }
    return UsableHost(target.host) && UsableUser(target.user);
}

std::vector<LiveOutputWindow*> GuiLiveAccessCenter::GetWindows() const
{
    std::vector<LiveOutputWindow*> windows;
    // Entries whose window is gone are null and are left out, so callers can use the answer
    // without testing it.
    for (const auto& w : m_windows)
        if (w)
            windows.push_back(w.data());
    return windows;
}

bool GuiLiveAccessCenter::IsLiveAccessBusy(QWidget* parent)
{
    // Both lists can hold null entries, hence the test before each use. Terminals opened by
    // NewLiveCli are not in either list and do not count as busy.
    const bool busy = std::any_of(m_windows.begin(), m_windows.end(),
                                  [](const auto& w) { return w && w->GetSession().IsRunning(); }) ||
                      std::any_of(m_retrievals.begin(), m_retrievals.end(),
                                  [](const auto& s) { return s && s->IsRunning(); });
    if (busy)
        Refuse(parent, QStringLiteral("A live access task is running, please wait until it ends."));
    return busy;
}

LiveOutputWindow* GuiLiveAccessCenter::StartTool(bool traceroute, const std::string& host, QWidget* parent)
{
    // The check belongs here because PingAddress and TracerouteToAddress pass on the caller's text
    // without going through ResolveTarget.
    if (!UsableHost(host)) {
        Refuse(parent, QStringLiteral("The device has no usable address."));
        return nullptr;
    }
    const LiveAccessSettings& s = GetSettings();
    auto* window = new LiveOutputWindow(traceroute ? LiveOutputWindow::Kind::Traceroute : LiveOutputWindow::Kind::Ping,
                                        QString::fromStdString(host), parent);
    // Entries of closed windows are dropped whenever a new one is added, so the list does not grow
    // with each run of the session.
    m_windows.erase(std::remove_if(m_windows.begin(), m_windows.end(), [](const auto& w) { return !w; }),
                    m_windows.end());
    m_windows.emplace_back(window);
    window->show();
    QStringList args;
    // Traceroute gets numeric output, one probe per hop, a wait of 2 seconds for an answer and the
    // hop limit; with 30 hops the arguments read -n -q 1 -w 2 -m 30 and the host. Ping gets the
    // packet count and the same wait. The host comes last in both.
    if (traceroute)
        args << "-n" << "-q" << "1" << "-w" << "2" << "-m" << QString::number(s.maxHops) << QString::fromStdString(host);
    else
        args << "-c" << QString::number(s.pingCount) << "-W" << "2" << QString::fromStdString(host);
    window->Run(QString::fromStdString(traceroute ? s.tracerouteProgram : s.pingProgram), args,
                traceroute ? s.tracerouteTimeLimitMs : s.pingTimeLimitMs);
    return window;
}

bool GuiLiveAccessCenter::PingDevice(const std::string& name, int, QWidget* parent)
{
    LiveTarget target;
    // The result is not needed: a ping uses just the host, which StartTool checks itself, so an
    // unusable user name does not stop it. TracerouteDevice works the same way.
    ResolveTarget(name, target);
    return StartTool(false, target.host, parent) != nullptr;
}

bool GuiLiveAccessCenter::ProxyPingDevice(const std::string& name, int type, QWidget* parent)
{
    // No proxy servers are reachable from this program: the ping goes from here.
    return PingDevice(name, type, parent);
}

bool GuiLiveAccessCenter::PingAddress(const std::string& address, int, QWidget* parent)
{
    return StartTool(false, address, parent) != nullptr;
}

bool GuiLiveAccessCenter::TracerouteDevice(const std::string& name, int, QWidget* parent)
{
    LiveTarget target;
    ResolveTarget(name, target);
    return StartTool(true, target.host, parent) != nullptr;
}

bool GuiLiveAccessCenter::TracerouteToAddress(const std::string& address, int, QWidget* parent)
{
    return StartTool(true, address, parent) != nullptr;
}

int GuiLiveAccessCenter::TracerouteFromDevice(const std::string&, int, const std::string&, const std::string&, int,
                                              const std::string&, QWidget* parent)
{
    // The user is pointed to the live command line because the outside tools run from this machine
    // and cannot measure the path from the device.
    Refuse(parent, QStringLiteral("A traceroute from a device needs a session on the device, which this program "
                                  "does not run; use the live command line instead."));
    return 0;
}

bool GuiLiveAccessCenter::NewLiveCli(const std::string& name, int, const std::string&)
{
    LiveTarget target;
    if (!ResolveTarget(name, target)) {
        Refuse(nullptr, QStringLiteral("The device has no usable address."));
        return false;
    }
    const LiveAccessSettings& s = GetSettings();
    // The terminal runs what follows -e. Ssh takes the port as an option before the host, telnet
    // as a plain argument after it: for user admin on core1 that gives ssh -l admin -p 22 core1,
    // or telnet -l admin core1 23. A port of 0 or less is left out, and the program then uses its
    // own default.
    std::vector<std::string> args{"-e"};
    if (target.ssh) {
        args.push_back(s.sshProgram);
        if (!target.user.empty())
            args.insert(args.end(), {"-l", target.user});
        if (target.port > 0)
            args.insert(args.end(), {"-p", std::to_string(target.port)});
        args.push_back(target.host);
    } else {
        args.push_back(s.telnetProgram);
        if (!target.user.empty())
            args.insert(args.end(), {"-l", target.user});
        args.push_back(target.host);
        if (target.port > 0)
            args.push_back(std::to_string(target.port));
    }
    platform::Process terminal;
    platform::ProcessOptions options;
    // Detached, because the terminal has to go on after this method returns and its local process
    // object is gone.
    options.detached = true;
    // This tells only whether the terminal itself started. A login or connection that fails later
    // shows in the terminal and not in the answer.
    if (!terminal.start(s.terminal, args, options)) {
        Refuse(nullptr, QStringLiteral("The terminal program could not be started: %1")
                            .arg(QString::fromStdString(terminal.error())));
        return false;
    }
    return true;
}

bool GuiLiveAccessCenter::OpenLiveCliOnAddress(const std::string& device, int, const std::string& address)
{
    // The address is looked up like a device name. When no device bears it, ResolveTarget's
    // starting values apply and the session goes by telnet to port 23 without a user.
    return NewLiveCli(address.empty() ? device : address, 0, {});
}

int GuiLiveAccessCenter::LiveAccessValues(int, int, int, int, QWidget*)
{
    return 0;
}

bool GuiLiveAccessCenter::SetAccessInfo(const std::string& name, int, QWidget* parent)
{
    CBaseline* baseline = QXRoot::Instance()->GetCurrentBaseline();
    CNetworkBase* network = QXRoot::Instance()->GetCurrentNetwork();
    ConfDeviceInfo* device = network ? network->GetDevices().Find(name) : nullptr;
    // The settings are read through the workspace's file system, so a known device is not enough:
    // the workspace must be open too. Any gap in this chain ends in the one message below.
    DeviceSetting* setting = device && baseline ? device->getDeviceSetting(&baseline->GetFileSystem()) : nullptr;
    if (!setting) {
        Refuse(parent, QString::fromStdString("The device " + name + " has no access settings in this workspace."));
        return false;
    }
    LiveAccessSettingsDlg dialog(QString::fromStdString(name), *setting, parent);
    return platform::DoModal(dialog) == platform::IDOK;
}

bool GuiLiveAccessCenter::RetrieveLiveConfig(const std::string& name, int type, int mode, const std::string& dataSet)
{
    // The single way out for results, at once or later: a success has a path and no error, a
    // failure an error and an empty path. The name, type and mode are captured by value because
    // the callback runs after this method has returned. Without a notifier a failure is shown to
    // the user and a success stays silent.
    auto report = [this, name, type, mode](const std::string& path, const std::string& error) {
        if (m_notifier)
            m_notifier(name, type, mode, path, error);
        else if (!error.empty())
            Refuse(nullptr, QString::fromStdString(error));
    };
    CBaseline* baseline = QXRoot::Instance()->GetCurrentBaseline();
    LiveTarget target;
    if (!baseline) {
        report({}, "No workspace is open.");
        return false;
    }
    if (!ResolveTarget(name, target)) {
        report({}, "The device " + name + " has no usable address.");
        return false;
    }
    QXDataSet dataSetPaths(&baseline->GetFileSystem());
    // The caller's data set counts only in mode 4 and when it is not empty; otherwise the
    // workspace's current one is used. Mode 4 with "Lab" saves under Lab, mode 1 with "Lab" under
    // the current data set.
    dataSetPaths.SetDataSet(mode == 4 && !dataSet.empty() ? dataSet : GetCurrentDataSetName());
    const std::string path = dataSetPaths.GetLiveConfigFilePath2(name, 1);
    if (path.empty()) {
        report({}, "The live configuration of " + name + " has no place in the data set.");
        return false;
    }
    const LiveAccessSettings& s = GetSettings();
    // BatchMode makes ssh fail instead of asking for a password, since nobody could answer a
    // prompt in the background. ConnectTimeout gives up on an unreachable host after 10 seconds,
    // ahead of the overall time limit.
    QStringList args{"-o", "BatchMode=yes", "-o", "ConnectTimeout=10"};
    if (!target.user.empty())
        args << "-l" << QString::fromStdString(target.user);
    // Retrieval uses ssh even for a device set to telnet. Its port is then the telnet port and
    // must not be passed on, so ssh falls back to its own default.
    if (target.ssh && target.port > 0)
        args << "-p" << QString::number(target.port);
    // A command chosen for this device and type comes first; the configured one serves when there
    // is no such function or it answers nothing.
    std::string command = m_commandOf ? m_commandOf(name, type) : std::string();
    if (command.empty())
        command = s.showConfigCommand;
    // The double dash ends ssh's options, so what follows is taken as host and remote command.
    args << "--" << QString::fromStdString(target.host) << QString::fromStdString(command);
    auto* session = new LiveCommandSession(nullptr);
    m_retrievals.erase(std::remove_if(m_retrievals.begin(), m_retrievals.end(), [](const auto& r) { return !r; }),
                       m_retrievals.end());
    m_retrievals.emplace_back(session);
    // Connected before Start so that an early end is not missed. The session is also the context
    // object, so the connection ends with it.
    QObject::connect(session, &LiveCommandSession::finished, session,
                     [session, path, report](LiveCommandSession::Outcome outcome) {
                         std::string error;
                         // A retrieval counts as good only if the program finished, its exit code
                         // is 0 and the output is not blank. Otherwise the last 300 characters of
                         // the output go into the message, as the reason tends to stand at the
                         // end.
                         if (outcome == LiveCommandSession::Outcome::TimedOut)
                             error = "The retrieval did not end within the time limit.";
                         else if (outcome != LiveCommandSession::Outcome::Finished || session->GetExitCode() != 0 ||
                                  session->GetOutput().trimmed().isEmpty())
                             error = "The live configuration could not be retrieved: " +
                                     session->GetOutput().trimmed().right(300).toStdString();
                         // The target file is touched only after a good retrieval, so a failed one
                         // leaves an earlier configuration in place.
                         if (error.empty()) {
                             // QFile does not create folders, so the data set's folder has to
                             // exist before the file is opened.
                             QDir().mkpath(QFileInfo(QString::fromStdString(path)).absolutePath());
                             QFile file(QString::fromStdString(path));
                             if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
                                 file.write(session->GetOutput().toLocal8Bit()) < 0)
                                 error = "The live configuration could not be saved to " + path + ".";
                         }
                         report(error.empty() ? path : std::string(), error);
                         // This code runs inside the session's own signal, so the session must not
                         // be deleted on the spot; deleteLater waits for the event loop.
                         session->deleteLater();
                     });
    if (!session->Start(QString::fromStdString(s.sshProgram), args, s.retrieveTimeLimitMs)) {
        // The text has to be copied before the session that holds it is deleted.
        const std::string error = session->GetErrorText().toStdString();
        delete session;
        report({}, error);
        return false;
    }
    // True means only that the retrieval was started; whether it worked comes through the report.
    return true;
}

void GuiLiveAccessCenter::AfterDiscovery()
{
    // No discovery of unknown devices runs here, so there is nothing to follow up: the user is told.
    log4cpp::Category::getInstance("gui").info("Unknown devices: no discovery of the live network is run");
    // The caller passes no window, so the active one serves as the parent.
    Refuse(QApplication::activeWindow(), QStringLiteral("Discovering unknown devices on the live network is not "
                                                        "available in this version."));
}

int GuiLiveAccessCenter::PingFromDevice(void*, int*, QWidget* parent, const std::string&)
{
    // The same limit as in TracerouteFromDevice: the tools run from this machine, so the request
    // is explained and 0 answered.
    Refuse(parent, QStringLiteral("A ping from a device needs a session on the device, which this program does "
                                  "not run; use the live command line instead."));
    return 0;
}
