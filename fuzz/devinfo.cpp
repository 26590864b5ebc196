// Device-setting texts (".devInfo"): a text that reads and is written back
// complete reads again.
#include <sstream>

#include "FuzzSupport.h"
#include "switchfacts/DeviceInfo.h"
#include "switchfacts/DeviceSetting.h"

// Input that does not read, or a setting that is not written completely, ends the run without
// failing it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Home();
    // Both settings are given this object's address, so it is declared first and outlives them.
    DeviceInfo owner(1000, "dev");
    DeviceSetting setting(&owner);
    std::istringstream in(fuzz::Text(data, size));
    if (!setting.loadFromString(in, false))
        return 0;
    std::ostringstream out;
    if (!setting.generateString(out, false))
        return 0;
    DeviceSetting back(&owner);
    std::istringstream again(out.str());
    fuzz::Check(back.loadFromString(again, false));
    // Only the keyword and the two prompts are compared; other fields may differ without stopping
    // the run.
    fuzz::Check(back.getKeyword() == setting.getKeyword() && back.getPasswordPrompt() == setting.getPasswordPrompt() &&
                back.getEnPasswordPrompt() == setting.getEnPasswordPrompt());
    return 0;
}
