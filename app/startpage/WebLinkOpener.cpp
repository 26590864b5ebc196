/*
 * Open refuses addresses that isWebUrl rejects and hands the rest to g_opener or, when none is
 * set, to the desktop.
 */
#include "app/startpage/WebLinkOpener.h"

#include "platform/core/DesktopOpen.h"

#include <log4cpp/Category.hh>

namespace weblink {
namespace {
Opener g_opener;
}

// An empty opener brings the desktop back. g_opener has no lock, so it must not be set while
// another thread is in Open.
void SetOpener(Opener opener)
{
    g_opener = std::move(opener);
}

bool Open(const std::string& url)
{
    if (!platform::DesktopOpen::isWebUrl(url)) {
        log4cpp::Category::getInstance("gui").warn("A downloaded link that is not http or https was not opened");
        return false;
    }
    if (g_opener)
        return g_opener(url);
    platform::DesktopOpen desktop;
    if (desktop.openUrl(url))
        return true;
    log4cpp::Category::getInstance("gui").warn("A link could not be opened: " + desktop.error());
    return false;
}

} // namespace weblink
