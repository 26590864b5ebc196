#pragma once
// Opening a link that came from downloaded content: only an http or https
// address is handed to the desktop; anything else is refused and logged.
// Tests install their own opener to record what would open.
#include <functional>
#include <string>

namespace weblink {

using Opener = std::function<bool(const std::string& url)>;

// False for any scheme but http/https, or when the desktop could not open it.
bool Open(const std::string& url);
void SetOpener(Opener opener);

} // namespace weblink
