/*
 * Hands a property file to log4cpp and turns its exceptions into a false answer and a line on
 * standard output.
 */
#include "outside/basekit/LogSetup.h"

#include <exception>
#include <iostream>

#include <log4cpp/Category.hh>
#include <log4cpp/Configurator.hh>
#include <log4cpp/PropertyConfigurator.hh>

#include "outside/basekit/QXFileSystem.h"

bool LogSetup::Configure(const std::string& folder)
{
    const std::string dir = folder.empty() ? QXFileSystem::GetSystemConfFolder() : folder;
    // The two texts are simply put together: "conf/" gives "conf/fix_log.property", but "conf"
    // gives "conffix_log.property".
    return ConfigureFile(dir + kPropertyFile);
}

bool LogSetup::ConfigureFile(const std::string& path)
{
    try {
        log4cpp::PropertyConfigurator::configure(path);
        return true;
    } catch (const log4cpp::ConfigureFailure& f) {
        std::cout << "Configure Problem " << f.what() << std::endl;
    } catch (const std::exception& e) {
        std::cout << "Configure Problem " << e.what() << std::endl;
    }
    return false;
}

void LogSetup::Shutdown()
{
    log4cpp::Category::shutdown();
}
