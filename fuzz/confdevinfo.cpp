// Switch texts (".confDevInfo" and the transfer text): a text that reads is
// written and read again with the same management address.
#include "FuzzSupport.h"
#include "switchfacts/SwitchInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Home();
    SwitchInfo sw;
    if (!sw.Read(fuzz::Text(data, size)))
        return 0;
    std::string text;
    if (!sw.Write(text))
        return 0;
    SwitchInfo back;
    fuzz::Check(back.Read(text));
    fuzz::Check(back.getManageIP().getAddress() == sw.getManageIP().getAddress());
    return 0;
}
