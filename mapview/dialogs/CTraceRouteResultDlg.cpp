/*
 * Turns pasted traceroute output into a path drawn on a layer-3 map. On OK the text is split into
 * hop addresses, and the device prompt before the command is resolved against the network model to
 * an address that becomes the first hop. The hop list then becomes a simulated path, is converted
 * to the map's own path type and is drawn in the view TargetView picks. The link skips all of this
 * and starts a live traceroute.
 */
#include "mapview/dialogs/CTraceRouteResultDlg.h"

#include "outside/devicebridge/GuiCenter.h"
#include "outside/devicebridge/GuiLiveAccessCenter.h"
#include "outside/devicebridge/GuiMapCenter.h"
#include "outside/graphics/CNetMap.h"
#include "outside/graphics/CXCmdMultiple.h"
#include "outside/netaddrlib/IpAddress.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/prefiller/CTraceRouteParser.h"
#include "outside/topoview/CTopologyBaseView.h"
#include "outside/topoview/MapPathDisplay.h"
#include "platform/ui/MessageBox.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>

#include <log4cpp/Category.hh>

namespace {

// The cast to unsigned char is needed because tolower is undefined for negative char values, which
// pasted non-ASCII text can contain.
std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The router's interface on the network of the given interface.
const AnInterfaceInfo* InterfaceOnNetwork(const RouterInfo& router, const AnInterfaceInfo& other)
{
    // The other interface's mask is applied to both addresses, so the router's own mask plays no
    // part. Interfaces without an address are passed over, and the first match wins.
    const std::uint32_t mask = other.getMask();
    for (const auto& itf : router.getInterfaces()) {
        if (itf && itf->getAddress() != 0 && (itf->getAddress() & mask) == (other.getAddress() & mask))
            return itf.get();
    }
    return nullptr;
}

// The third field of each hop stays empty, since the simulated path supplies just device and
// interface here.
MapPath ToMapPath(const prefiller::SimPath& sim)
{
    MapPath path;
    path.srcText = sim.source;
    path.destText = sim.destination;
    for (const prefiller::SimPathHop& hop : sim.hops)
        path.hops.push_back(MapPathHop{hop.device, hop.interface, std::string()});
    return path;
}

} // namespace

CTraceRouteResultDlg::CTraceRouteResultDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CTraceRouteResultDlg"));
    setWindowTitle(QStringLiteral("Traceroute Result"));
    setModal(false);
    m_edit = new QPlainTextEdit(this);
    m_edit->setObjectName(QStringLiteral("1078"));
    m_edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_link = new QLabel(QStringLiteral("<a href=\"traceroute\">Traceroute...</a>"), this);
    m_link->setObjectName(QStringLiteral("6275"));
    m_link->setOpenExternalLinks(false); // the dialog handles the click
    // QDialog::accept is called by its qualified name to bypass this class's accept, which would
    // parse the text box and could refuse to close.
    connect(m_link, &QLabel::linkActivated, this, [this] {
        RunLiveTraceroute();
        QDialog::accept();
    });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CTraceRouteResultDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_edit);
    layout->addWidget(m_link);
    layout->addWidget(buttons);
    resize(520, 360);
}

void CTraceRouteResultDlg::SetResultText(const QString& text)
{
    m_edit->setPlainText(text);
}

QString CTraceRouteResultDlg::GetResultText() const
{
    return m_edit->toPlainText();
}

std::string CTraceRouteResultDlg::FindPrompt(const std::string& text)
{
    // Lowering keeps the length, so a position found in the lowered copy is valid in the original
    // text. A ">traceroute" anywhere is preferred to a "#traceroute", even an earlier one.
    const std::string lower = Lower(text);
    std::size_t at = lower.find(">traceroute");
    if (at == std::string::npos)
        at = lower.find("#traceroute");
    if (at == std::string::npos || at == 0)
        return {};
    // For "abc\nR1#Traceroute" the match is at 6, the prefix is "abc\nR1", its last line feed is
    // at 3, and erasing four characters leaves "R1".
    std::string prompt = text.substr(0, at);
    const std::size_t lineFeed = prompt.rfind('\n');
    if (lineFeed != std::string::npos)
        prompt.erase(0, lineFeed + 1);
    return prompt;
}

std::string CTraceRouteResultDlg::ResolveSource(const std::string& prompt, const std::string& firstHop,
                                                const GlobalNetworkInfo* model)
{
    if (IpAddress::isValidIpAddressForHost(prompt))
        return prompt;
    if (!model || prompt.empty())
        return {};
    ConfDeviceInfo* device = model->getDevice(prompt, true);
    if (!device)
        return {};
    // The management address of a switch is set first, so it remains the result unless the router
    // branch finds an interface on the first hop's network and overwrites it.
    std::string candidate;
    if (SwitchInfo* sw = dynamic_cast<SwitchInfo*>(device))
        candidate = GlobalNetworkInfo::getManageAddress(*sw);
    if (RouterInfo* router = dynamic_cast<RouterInfo*>(device)) {
        if (const AnInterfaceInfo* hop = model->getInterface(firstHop)) {
            if (const AnInterfaceInfo* own = InterfaceOnNetwork(*router, *hop))
                candidate = own->getPrimaryIp();
        }
    }
    const IpAddress address(candidate);
    if (!IpAddress::isValidIpAddress(candidate) || address.isZero())
        return {};
    return candidate;
}

void CTraceRouteResultDlg::accept()
{
    const std::string text = GetResultText().toStdString();
    if (text.empty()) {
        platform::MessageBox(this, QStringLiteral("Please input a traceroute result."));
        return;
    }
    // Text without hops returns silently and leaves the dialog open, so the user can correct what
    // was pasted.
    std::vector<std::string> hops = CTraceRouteParser::GetIPList(text, false);
    if (hops.empty())
        return;
    const GlobalNetworkInfo* model = GlobalNetworkInfo::instance();
    const std::string source = ResolveSource(FindPrompt(text), hops.front(), model);
    // The source goes in front only when it differs from the first hop, otherwise the path would
    // start with the same address twice.
    if (!source.empty() && source != hops.front())
        hops.insert(hops.begin(), source);
    if (const std::unique_ptr<prefiller::SimPath> sim = CTraceRouteParser::CreateSimPath(hops, model)) {
        // The view is requested only once a path exists, because TargetView may open a new map
        // window. A path that can't be drawn is just logged, and the dialog still closes.
        CTopologyBaseView* view = TargetView();
        graphics::CXCmdMultiple group; // dropped after drawing: not undoable
        if (!view || !ShowRoutingPath(ToMapPath(*sim), nullptr, view, &group, false, nullptr))
            log4cpp::Category::getInstance("gui").info("The traceroute path has too few devices on the map to draw");
    }
    QDialog::accept();
}

CTopologyBaseView* CTraceRouteResultDlg::TargetView()
{
    CTopologyBaseView* view = ActiveMapView();
    if (view && view->GetNetMap() && view->GetNetMap()->GetMapType() == GuiMapCenter::kLayer3Map)
        return view;
    return GuiMapCenter::Instance()->NewMapWindow(GuiMapCenter::kLayer3Map, 0);
}

CTopologyBaseView* CTraceRouteResultDlg::ActiveMapView()
{
    // The cast gives null when the active view is not a topology view, and TargetView then opens a
    // new window.
    return dynamic_cast<CTopologyBaseView*>(GuiCenter::Instance()->GetActiveView(true));
}

void CTraceRouteResultDlg::RunLiveTraceroute()
{
    // The parent widget is passed instead of this dialog, because the link's handler closes the
    // dialog right after this call.
    GuiLiveAccessCenter::Instance()->TracerouteToAddress(std::string(), 0, parentWidget());
}
