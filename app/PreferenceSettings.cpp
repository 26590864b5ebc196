/*
 * Keeps map preferences in one shared object that is filled from the user's ini file on first use.
 * Changes only mark the object as modified; Save writes both values and then clears the mark, and
 * the destructor saves if the mark is still set.
 */
#include "app/PreferenceSettings.h"

#include "outside/basekit/CConf.h"
#include "outside/basekit/QXFileSystem.h"

namespace {
constexpr const char* kSection = "Preference";
}

PreferenceSettings& PreferenceSettings::Instance()
{
    static PreferenceSettings settings;
    // A second static, initialised after the object is built, makes the load run once however
    // often Instance is called.
    static const bool loaded = settings.Load();
    (void)loaded;
    return settings;
}

PreferenceSettings::PreferenceSettings() = default;

PreferenceSettings::~PreferenceSettings()
{
    if (m_modified)
        Save();
}

std::string PreferenceSettings::GetFilePath() const
{
    return QXFileSystem::GetCurrentUserFolder() + m_fileName;
}

bool PreferenceSettings::Load()
{
    const CConf conf(GetFilePath());
    // The key's default is 0 here, not the 2 of construction.
    m_dbClickRouterAction = conf.GetIntValue(kSection, "DBClickRouterAction", 0);
    m_autoLinkWidth = conf.GetIntValue(kSection, "AutoLinkWidth", 1);
    m_loaded = true;
    return true;
}

bool PreferenceSettings::Save()
{
    QXFileSystem::CreateUserFolder();
    CConf conf(GetFilePath());
    // The second write is attempted only if the first succeeded.
    const bool ok = conf.SetValue(kSection, "DBClickRouterAction", m_dbClickRouterAction) &&
                    conf.SetValue(kSection, "AutoLinkWidth", m_autoLinkWidth);
    // A failed write keeps the values marked for the save at exit.
    if (ok)
        m_modified = false;
    return ok;
}

void PreferenceSettings::SetAutoLinkWidth(int width)
{
    if (width == m_autoLinkWidth)
        return;
    m_autoLinkWidth = width <= 0 ? 1 : width;
    m_modified = true;
}
