// The updater's whole check: no worker, no notifier and no tip.
#include "update/QXChkUpdFacade.h"

#include "outside/basekit/LogSetup.h"

#include <filesystem>

bool QXChkUpdFacade::CheckByBlock(tagDealCode& answer)
{
    const std::string logProperty = GetTargetDir() + "conf/" + LogSetup::kPropertyFile;
    std::error_code ec;
    if (std::filesystem::exists(logProperty, ec))
        LogSetup::ConfigureFile(logProperty);
    answer = DEAL_INSTALL_LATER;
    m_downloadedPacks.clear();
    int first = 0;
    int last = -1;
    if (!Check(first, last) || !Download(first, last))
        return false;
    // The notes are collected and not shown.
    std::string notes;
    return Unzip(first, notes);
}
