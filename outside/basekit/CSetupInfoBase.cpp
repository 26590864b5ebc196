/*
 * Reads both values from the second settings file through CGlobalSet at every call and keeps no
 * copy, so a newly set file takes effect at the next call.
 */
#include "outside/basekit/CSetupInfoBase.h"

#include "outside/basekit/CGlobalSet.h"
#include "outside/basekit/QXFileSystem.h"

std::string CSetupInfoBase::GetUser()
{
    CConf* conf = CGlobalSet::Instance()->GetSecondConf();
    const std::string user = conf ? conf->GetStringValue("setup", "User", "") : std::string();
    return user.empty() ? QXFileSystem::GetCurrentUser() : user;
}

std::string CSetupInfoBase::GetCompany()
{
    CConf* conf = CGlobalSet::Instance()->GetSecondConf();
    return conf ? conf->GetStringValue("setup", "Company", "") : std::string();
}
