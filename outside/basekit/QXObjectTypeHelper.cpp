#include "outside/basekit/QXObjectTypeHelper.h"

#include <algorithm>
#include <utility>

namespace {

// Object type to document extension. 280 is the per-device configuration
// delta kept beside a design task.
const std::pair<int, const char*> kExtensions[] = {
    {257, "xmap"},
    {275, "analysistask"},
    {280, "delta"},
    {287, "designtask"},
};

} // namespace

std::string QXObjectTypeHelper::GetDocumentExtension(int objectType)
{
    for (const auto& [type, ext] : kExtensions)
        if (type == objectType)
            return ext;
    return "";
}

std::vector<std::string> QXObjectTypeHelper::GetDocumentExtensions()
{
    std::vector<std::string> out;
    for (const auto& e : kExtensions)
        if (std::find(out.begin(), out.end(), e.second) == out.end())
            out.emplace_back(e.second);
    return out;
}
