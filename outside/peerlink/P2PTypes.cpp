/*
 * Joins folder and name, adding a slash only where folder lacks one.
 */
#include "outside/peerlink/P2PTypes.h"

std::string _QXFILE::GetPath() const
{
    if (folder.empty())
        return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}
