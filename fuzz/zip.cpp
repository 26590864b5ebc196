// ZIP extraction: nothing is ever written outside the target folder.
#include <filesystem>

#include "FuzzSupport.h"
#include "platform/core/ZipArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    namespace fs = std::filesystem;
    const std::string path = fuzz::File("in.zip", data, size);
    const std::string target = fuzz::Home() + "/unzip/inside";
    std::error_code ec;
    fs::remove_all(fuzz::Home() + "/unzip", ec);
    platform::ZipArchive archive;
    if (archive.open(path)) {
        for (long i = 0; i < archive.entryCount(); ++i)
            archive.entryName(i);
        archive.extractAll(target);
        archive.close();
    }
    // Only the target folder may have appeared beside it.
    for (const auto& e : fs::directory_iterator(fuzz::Home() + "/unzip", ec))
        fuzz::Check(e.path().filename() == "inside");
    fs::remove_all(fuzz::Home() + "/unzip", ec);
    return 0;
}
