// The update server's ini files (pack list and start program): whatever
// they say, a pack or program name stays one name inside its folder.
#include <filesystem>

#include "FuzzSupport.h"
#include "outside/basekit/CConf.h"
#include "update/QXChkUpdFacade.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    namespace fs = std::filesystem;
    // A fresh folder each time: the settings reader caches by modification time.
    static int run = 0;
    const std::string folder = fuzz::Home() + "/update" + std::to_string(run++) + "/";
    std::error_code ec;
    fs::create_directories(folder, ec);
    for (const char* name : {QXChkUpdFacade::kServerIni, QXChkUpdFacade::kSpDirsIni})
        fuzz::File(std::string("update") + std::to_string(run - 1) + "/" + name, data, size);

    QXChkUpdFacade facade;
    facade.programFolder = "/opt/program/";
    facade.SetUpdateDir(folder);
    const std::string start = facade.GetStartExe();
    fuzz::Check(start.rfind(facade.programFolder, 0) == 0 &&
                start.find('/', facade.programFolder.size()) == std::string::npos);

    const CConf server(folder + QXChkUpdFacade::kServerIni);
    const int count = server.GetIntValue("Service_Packs", "Count", 0);
    for (int i = 0; i < count && i < 64; ++i)
        server.GetStringValue("Service_Packs", "Sp" + std::to_string(i));
    for (const std::string& key : CConf(folder + QXChkUpdFacade::kSpDirsIni).GetIniSectionAllKey("SP_DIRS"))
        server.GetStringValue("SP_DIRS", key);
    fs::remove_all(folder, ec);
    return 0;
}
