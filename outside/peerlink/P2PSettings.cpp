/*
 * Builds a centre's settings from the configuration, the current user and the system, putting a
 * usable value in place of each number that is out of range.
 */
#include "outside/peerlink/P2PSettings.h"

#include "outside/basekit/CGlobalSet.h"
#include "outside/basekit/QXFileSystem.h"

#include <QHostInfo>

namespace {
constexpr const char* kSection = "P2P";
}

P2PSettings P2PSettings::FromInstallation()
{
    P2PSettings s;
    CConf* conf = CGlobalSet::Instance()->GetConf();
    const int port = conf->GetIntValue(kSection, "Port", kDefaultPort);
    // A port outside 1 to 65535 turns receiving off and does not fall back to the default: 70000
    // gives listen false and port 0.
    s.listen = port > 0 && port <= 65535;
    s.port = s.listen ? static_cast<std::uint16_t>(port) : 0;
    s.listenAddress = conf->GetStringValue(kSection, "Listen", "");
    const int mib = conf->GetIntValue(kSection, "MaxFileSize", static_cast<int>(kDefaultMaxFileSize >> 20));
    // Widened to 64 bits before the shift, so 4096 MiB becomes 4294967296 and does not overflow an
    // int.
    s.maxFileSize = mib > 0 ? static_cast<std::int64_t>(mib) << 20 : kDefaultMaxFileSize;
    const int seconds = conf->GetIntValue(kSection, "Timeout", 30);
    s.timeout = std::chrono::seconds(seconds > 0 ? seconds : 30);
    s.inboxFolder = QXFileSystem::GetSystemDataFolder() + "Received/" +
                    QXFileSystem::SafeName(QXFileSystem::GetCurrentUser()) + "/";
    s.userName = QXFileSystem::GetCurrentUser();
    s.hostName = QHostInfo::localHostName().toStdString();
    s.keysFromInstallation = true;
    return s;
}
