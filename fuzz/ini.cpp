// Settings (ini) files: read, written as text and read again.
#include "FuzzSupport.h"
#include "platform/core/IniFile.h"

// Every key is fetched as text, number and flag to exercise the conversions, and the values are
// dropped.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    platform::IniFile ini;
    ini.loadFromText(fuzz::Text(data, size));
    for (const std::string& section : ini.sections())
        for (const std::string& key : ini.keys(section)) {
            ini.getString(section, key, "");
            ini.getInt(section, key, 0);
            ini.getBool(section, key, false);
        }
    platform::IniFile again;
    again.loadFromText(ini.toText());
    // Only the section names have to survive the round trip; keys and values are not compared.
    fuzz::Check(again.sections() == ini.sections());
    return 0;
}
