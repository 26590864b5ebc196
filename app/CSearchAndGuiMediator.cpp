/*
 * Connects search results to the main window. A result's type number decides how its text is read:
 * as a device name, a baseline result, a configuration file name or an IPv4 address. OpenResult
 * and GetResultImage each sort the types in their own way. The holder makes the one mediator at
 * first request and keeps it.
 */
#include "app/CSearchAndGuiMediator.h"

#include "app/IShellFrame.h"
#include "app/browser/DeviceKinds.h"
#include "outside/basekit/QXDeviceFactory.h"
#include "outside/basekit/QXFileSystem.h"
#include "outside/basekit/SafePath.h"
#include "outside/devicebridge/GuiBaselineCenter.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "platform/core/Ipv4.h"

namespace {

// Object images, counted from the browser's first object image.
constexpr int kLanImage = 5;
constexpr int kWanImage = 6;
constexpr int kEndSystemImage = 7;
constexpr int kGroupImage = 18;

} // namespace

void CSearchAndGuiMediator::ShowPane(int paneId)
{
    IShellFrame* shell = GetMainShell();
    if (!shell)
        return;
    // The pane is shown before it is selected; an id is only passed on, not checked here.
    shell->ShowDockingPane(static_cast<UINT>(paneId), true);
    shell->SelectDockingPane(static_cast<UINT>(paneId));
}

void CSearchAndGuiMediator::OpenResult(int type, int, const char* text)
{
    IShellFrame* shell = GetMainShell();
    if (!shell || !text)
        return;
    // Types outside these groups, such as 4 or 19, open nothing.
    switch (type) {
    case 1: case 2: case 3: case 6: case 7: case 8: case 9:
        if (IShellBrowser* browser = shell->GetObjectBrowser())
            browser->SelectDeviceItem(text);
        return;
    case 14: case 15: case 16: case 17: case 18: case 22: case 23: case 24: case 25:
        GuiBaselineCenter::Instance()->OpenSearchResult(text, type);
        return;
    case 28: case 30: {
        QXFileSystem* fs = GetCurrBaselineFileSystem();
        std::string path;
        // The text is a file name of the configuration folder and stays in it.
        if (fs && m_viewer && SafePath::JoinInside(fs->GetConfigFileFolder(), text, path))
            m_viewer(path);
        return;
    }
    default:
        return;
    }
}

int CSearchAndGuiMediator::GetResultImage(const char* text, int type)
{
    // -1 stands for no image throughout this method.
    if (!text)
        return -1;
    // Counted from the first device image: the device images come in the
    // factory's type-index order, the object images after them.
    QXDeviceFactory* factory = QXDeviceFactory::Instance();
    // With 200 registered device types the object images start at 200, so an end system gets 200 +
    // 7 = 207 and a group 200 + 18 = 218.
    const int base = factory->GetTypeCount();
    if (type >= 1 && type <= 12) {
        const GlobalNetworkInfo* gni = GlobalNetworkInfo::instance();
        ConfDeviceInfo* d = gni ? gni->getDevice(text, false) : nullptr;
        if (!d)
            return -1;
        // The subtype picks the picture of a network device, while the main type decides which
        // numbering applies.
        const int sub = devicekinds::SubTypeOf(*d);
        const int main = devicekinds::MainTypeOf(*d);
        // An unregistered subtype has no picture of its own, so it gets -1 and not an index from
        // the factory.
        if (d->isRouterInfo() || d->isSwitchInfo() || main == 1028 || main == 1027)
            return factory->GetRegister(sub) ? factory->GetImageIndex(sub) : -1;
        switch (main) {
        case 1004: return base + kEndSystemImage;
        case 1007: return base + kLanImage;
        case 1008: return base + kWanImage;
        default: return -1;
        }
    }
    // Of this range only 19 has a picture.
    if (type >= 14 && type <= 21)
        return type == 19 ? base + kGroupImage : -1;
    // The text itself must be an IPv4 address here; a host name gets no image.
    if (type == 31 || type == 32)
        return platform::isIpv4(text) ? base + kEndSystemImage : -1;
    return -1;
}

SearchMediatorHolder& SearchMediatorHolder::Instance()
{
    static SearchMediatorHolder holder;
    return holder;
}

CSearchAndGuiMediator* SearchMediatorHolder::GetMediator()
{
    // Made on first use and owned by the holder, so callers must not delete the pointer.
    if (!m_mediator)
        m_mediator = std::make_unique<CSearchAndGuiMediator>();
    return m_mediator.get();
}
