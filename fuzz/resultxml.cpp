// Result XML files, by both readers: a table the full reader takes is saved
// and read back as the same type.
#include "FuzzSupport.h"
#include "resultdiff/AnalysisResultFile.h"
#include "resultdiff/CAnalysisProcess.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        CAnalysisProcess process;
        LoadResultFileMarkup(fuzz::File("in$RouteTableByDevice.xml", data, size), process);
    }
    CAnalysisProcess process;
    const int type = LoadResultFileDom(fuzz::File("in.xml", data, size), process);
    if (type < 0)
        return 0;
    const std::string out = fuzz::Home() + "/out.xml";
    if (!SaveResultFile(type, out, process))
        return 0;
    CAnalysisProcess again;
    fuzz::Check(LoadResultFileDom(out, again) == type);
    return 0;
}
