/*
 * Checks in turn what drawing needs and records the first failure as text. The folder and the
 * initialized flag are stored only after every check has passed.
 */
#include "outside/graphics/GraphicsCenter.h"

#include "outside/graphics/CSymbolManager.h"

#include <QGuiApplication>

#include <filesystem>

namespace graphics {

GraphicsCenter& GraphicsCenter::Instance()
{
    static GraphicsCenter centre;
    return centre;
}

bool GraphicsCenter::Init(const std::string& resourceFolder, bool force)
{
    if (m_initialized && !force && resourceFolder == m_resourceFolder)
        return true;
    // Cleared first, so a failed restart leaves the centre uninitialized even if it was running
    // before.
    m_initialized = false;
    m_error.clear();
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        m_error = "no GUI application to draw with";
        return false;
    }
    if (resourceFolder.empty()) {
        m_error = "no resource folder";
        return false;
    }
    // "file/" does not exist to the system: the name is tested without its
    // closing separators.
    std::string bare = resourceFolder;
    // The size test keeps the root folder "/" from becoming empty, while "res//" becomes "res".
    while (bare.size() > 1 && bare.back() == '/')
        bare.pop_back();
    std::error_code ec;
    if (std::filesystem::exists(bare, ec) && !std::filesystem::is_directory(bare, ec)) {
        m_error = "the resource folder is not a folder: " + resourceFolder;
        return false;
    }
    // Asking for the instance also creates the manager if there is none yet.
    if (CSymbolManager::Instance()->GetSymbols().empty()) {
        m_error = "the symbol manager has no symbols";
        return false;
    }
    m_resourceFolder = resourceFolder;
    m_initialized = true;
    return true;
}

} // namespace graphics
