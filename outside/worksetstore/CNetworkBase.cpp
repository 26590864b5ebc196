#include "outside/worksetstore/CNetworkBase.h"

#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/worksetstore/CWorkspaceDevices.h"
#include "outside/worksetstore/ModelDeviceList.h"

#include <filesystem>
#include <system_error>

CNetworkBase::CNetworkBase()
    : m_model(std::make_unique<GlobalNetworkInfo>()), m_devices(std::make_unique<CWorkspaceDevices>())
{
}

CNetworkBase::~CNetworkBase() = default;

bool CNetworkBase::Rebuild(const std::string& configFolder)
{
    auto model = std::make_unique<GlobalNetworkInfo>();
    WorkspaceBuildReport report;
    std::error_code ec;
    if (std::filesystem::exists(configFolder, ec)) {
        if (!WorkspaceModelBuilder::BuildFromFolder(configFolder, *model, report))
            return false;
    }
    // The old model may be the installed one; the root swaps the installation.
    m_model = std::move(model);
    m_report = std::move(report);
    m_devices->BuildFrom(ListModelDevices(*m_model));
    return true;
}
