#pragma once
// Opening a document or a web address with the desktop's chosen program
// (xdg-open). The target is one argument of the opener, never a command line.
// Web addresses are opened only when their scheme is http or https; anything
// else (a script, a local path, another scheme) needs the local-file call,
// which the caller makes only for files it knows.
#include <chrono>
#include <string>

namespace platform {

class DesktopOpen {
public:
    // opener: the program that hands targets to the desktop; tests give their own.
    explicit DesktopOpen(std::string opener = "xdg-open",
                         std::chrono::milliseconds waitLimit = std::chrono::milliseconds(5000));

    // An http or https address; false with error() for any other scheme.
    bool openUrl(const std::string& url);
    // A local file or folder that exists; false with error() otherwise.
    bool openLocalFile(const std::string& path);

    const std::string& error() const { return error_; }

    // True for "http://..." and "https://..." (scheme in any case) with a host part.
    static bool isWebUrl(const std::string& url);

private:
    bool runOpener(const std::string& target);

    std::string opener_;
    std::chrono::milliseconds waitLimit_;
    std::string error_;
};

} // namespace platform
