#include "platform/core/DesktopOpen.h"

#include "platform/core/Process.h"
#include "platform/core/TextHelpers.h"

#include <filesystem>
#include <memory>
#include <thread>

namespace platform {

namespace {

std::string openerFailure(int code)
{
    // The opener's documented exit codes.
    switch (code) {
    case 1: return "the opener refused its arguments";
    case 2: return "the file does not exist";
    case 3: return "no program is set up to open it";
    case 4: return "the program that opens it failed";
    default: return "the opener ended with code " + std::to_string(code);
    }
}

} // namespace

DesktopOpen::DesktopOpen(std::string opener, std::chrono::milliseconds waitLimit)
    : opener_(std::move(opener)), waitLimit_(waitLimit)
{
}

bool DesktopOpen::isWebUrl(const std::string& url)
{
    const std::size_t sep = url.find("://");
    if (sep == std::string::npos)
        return false;
    const std::string scheme = url.substr(0, sep);
    if (!iequals(scheme, "http") && !iequals(scheme, "https"))
        return false;
    const std::size_t hostStart = sep + 3;
    if (hostStart >= url.size() || url[hostStart] == '/')
        return false;
    // Blanks and control characters have no place in an address.
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f)
            return false;
    }
    return true;
}

bool DesktopOpen::openUrl(const std::string& url)
{
    error_.clear();
    if (!isWebUrl(url)) {
        error_ = "Only http and https addresses are opened: \"" + url + "\"";
        return false;
    }
    return runOpener(url);
}

bool DesktopOpen::openLocalFile(const std::string& path)
{
    error_.clear();
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(path, ec)) {
        error_ = "The file does not exist: \"" + path + "\"";
        return false;
    }
    // An absolute path can never be read as an option or an address.
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    if (ec) {
        error_ = "Cannot resolve \"" + path + "\": " + ec.message();
        return false;
    }
    return runOpener(absolute.string());
}

bool DesktopOpen::runOpener(const std::string& target)
{
    auto process = std::make_unique<Process>();
    ProcessOptions options;
    options.hidden = true;
    if (!process->start(opener_, {target}, options)) {
        error_ = process->error();
        return false;
    }
    if (process->waitForFinished(waitLimit_)) {
        if (process->exitCode() == 0)
            return true;
        error_ = "Cannot open \"" + target + "\": "
                 + (process->exitSignal() != 0 ? std::string("the opener was killed")
                                               : openerFailure(process->exitCode()));
        return false;
    }
    // Still busy handing the target over: it has started, so it counts as
    // opened; a thread of its own collects the opener when it ends.
    std::thread([p = std::move(process)]() { p->waitForFinished(std::chrono::milliseconds(-1)); }).detach();
    return true;
}

} // namespace platform
