/*
 * Strips trailing slashes from the workspace's configuration folder but keeps a lone "/".
 */
#include "outside/basekit/DeviceSubType.h"

#include "outside/basekit/QXFileSystem.h"

std::string DeviceSubType::GetConfigFolder(int, bool)
{
    std::string folder = QXFileSystem::Instance()->GetConfigFileFolder();
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}
