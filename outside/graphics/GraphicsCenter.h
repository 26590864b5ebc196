#pragma once
// The start of the map engine: Init makes the symbol manager ready for the
// program's windows and keeps the system resource folder that the engine
// reads from. One per process (Instance); GUI thread only.
#include <string>

namespace graphics {

class GraphicsCenter {
public:
    static GraphicsCenter& Instance();

    // False, with the reason in GetError, when the engine cannot draw: no GUI
    // application to paint with, a resource folder that is empty or names
    // something other than a folder, or a symbol manager without symbols.
    // A resource folder that does not exist yet is accepted. Without force, a
    // centre already started on that folder answers true at once. Showing the
    // reason is the caller's.
    bool Init(const std::string& resourceFolder, bool force);
    bool IsInitialized() const { return m_initialized; }
    const std::string& GetResourceFolder() const { return m_resourceFolder; }
    const std::string& GetError() const { return m_error; }

private:
    GraphicsCenter() = default;
    bool m_initialized = false;
    std::string m_resourceFolder;
    std::string m_error;
};

} // namespace graphics
