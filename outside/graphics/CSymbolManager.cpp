/*
 * Keeps a table of symbols by id and paints their icons with QPainter on first request, caching
 * each image by symbol id and pixel size. The constructor fills the table, RegisterSymbol adds to
 * it or replaces an entry, and GetIcon looks in the cache before it calls DrawIcon. One lock
 * guards the creation and removal of the single manager, and m_lock guards both the symbols and
 * the icons. As m_lock is a plain std::mutex, a method holding it must not call another that takes
 * it.
 */
#include "outside/graphics/CSymbolManager.h"

#include "outside/basekit/QXDeviceFactory.h"

#include <QPainter>
#include <QPainterPath>

#include <memory>

namespace graphics {

namespace {
// Any thread may make the first one.
std::mutex g_currentLock;

// Holds the single manager. Callers take g_currentLock first, because the null test and the
// replacement of the pointer have to happen as one step.
std::unique_ptr<CSymbolManager>& Current()
{
    static std::unique_ptr<CSymbolManager> manager;
    return manager;
}
} // namespace

CSymbolManager* CSymbolManager::Instance()
{
    std::lock_guard<std::mutex> guard(g_currentLock);
    std::unique_ptr<CSymbolManager>& manager = Current();
    if (!manager)
        manager.reset(new CSymbolManager()); // the constructor is private
    return manager.get();
}

void CSymbolManager::Destroy()
{
    // Declared before the guard so that it is destroyed after it: the manager's destructor then
    // runs with g_currentLock already released. The move leaves the holder null, so a later
    // Instance call builds a new manager.
    std::unique_ptr<CSymbolManager> gone;
    std::lock_guard<std::mutex> guard(g_currentLock);
    gone = std::move(Current());
}

CSymbolManager::~CSymbolManager() = default;

// Empties only the icon cache. The symbols stay, so the next GetIcon redraws what it needs, but
// references handed out earlier by GetIcon end here.
void CSymbolManager::Cleanup()
{
    std::lock_guard<std::mutex> g(m_lock);
    m_icons.clear();
}

std::size_t CSymbolManager::GetCachedIconCount() const
{
    std::lock_guard<std::mutex> g(m_lock);
    return m_icons.size();
}

CSymbolManager::CSymbolManager()
{
    // Every device type of the factory has a picture of its own: a shape, a
    // colour and, where shapes repeat, a mark on it.
    struct Def {
        int type;
        const char* name;
        CSymbol::Shape shape;
        COLORREF color;
        const char* glyph;
    };
    static const Def defs[] = {
        {1000, "Router", CSymbol::SHAPE_ROUTER, MakeRGB(0, 102, 204), ""},
        {1001, "Layer-3 switch", CSymbol::SHAPE_SWITCH, MakeRGB(0, 128, 128), "L3"},
        {1002, "Firewall", CSymbol::SHAPE_FIREWALL, MakeRGB(204, 51, 0), ""},
        {1003, "VPN concentrator", CSymbol::SHAPE_ROUTER, MakeRGB(102, 51, 153), "VPN"},
        {1004, "End system", CSymbol::SHAPE_HOST, MakeRGB(96, 96, 96), ""},
        {1005, "Server", CSymbol::SHAPE_SERVER, MakeRGB(70, 90, 120), ""},
        {1006, "Printer", CSymbol::SHAPE_PRINTER, MakeRGB(110, 110, 110), ""},
        {1007, "LAN", CSymbol::SHAPE_SEGMENT, MakeRGB(102, 153, 51), ""},
        {1008, "WAN", CSymbol::SHAPE_CLOUD, MakeRGB(153, 102, 51), "WAN"},
        {1009, "Switch", CSymbol::SHAPE_SWITCH, MakeRGB(0, 153, 76), ""},
        {1010, "Hub", CSymbol::SHAPE_HUB, MakeRGB(120, 150, 60), ""},
        {1011, "Wireless access point", CSymbol::SHAPE_ANTENNA, MakeRGB(0, 140, 200), ""},
        {1012, "Wireless controller", CSymbol::SHAPE_ANTENNA, MakeRGB(0, 90, 150), "WLC"},
        {1013, "IP phone", CSymbol::SHAPE_PHONE, MakeRGB(60, 60, 60), ""},
        {1014, "Voice gateway", CSymbol::SHAPE_ROUTER, MakeRGB(0, 130, 90), "V"},
        {1015, "Modem", CSymbol::SHAPE_GENERIC, MakeRGB(140, 120, 80), "MDM"},
        {1016, "Intrusion prevention", CSymbol::SHAPE_FIREWALL, MakeRGB(160, 30, 90), "IPS"},
        {1017, "Proxy", CSymbol::SHAPE_SERVER, MakeRGB(130, 80, 40), "PX"},
        {1018, "Web server", CSymbol::SHAPE_SERVER, MakeRGB(30, 110, 170), "WWW"},
        {1019, "Mail server", CSymbol::SHAPE_SERVER, MakeRGB(170, 110, 30), "@"},
        {1020, "Name server", CSymbol::SHAPE_SERVER, MakeRGB(90, 140, 60), "DNS"},
        {1021, "Generic device", CSymbol::SHAPE_GENERIC, MakeRGB(70, 110, 160), ""},
        {1022, "Switch", CSymbol::SHAPE_SWITCH, MakeRGB(0, 153, 76), ""},
        {1023, "Switch port", CSymbol::SHAPE_PORT, MakeRGB(90, 90, 90), ""},
        {1024, "MPLS cloud", CSymbol::SHAPE_CLOUD, MakeRGB(128, 0, 128), "MPLS"},
        {1025, "Multilayer switch", CSymbol::SHAPE_SWITCH, MakeRGB(0, 100, 160), "ML"},
        {1026, "Segment", CSymbol::SHAPE_SEGMENT, MakeRGB(102, 102, 153), ""},
        {1027, "Frame relay cloud", CSymbol::SHAPE_CLOUD, MakeRGB(60, 120, 160), "FR"},
        {1028, "Internet", CSymbol::SHAPE_CLOUD, MakeRGB(40, 140, 200), "NET"},
        {1029, "Access server", CSymbol::SHAPE_ROUTER, MakeRGB(150, 100, 0), "AS"},
        {1030, "Load balancer", CSymbol::SHAPE_SWITCH, MakeRGB(200, 120, 0), "LB"},
        {1031, "Storage", CSymbol::SHAPE_STORAGE, MakeRGB(90, 70, 130), ""},
        {1032, "Mainframe", CSymbol::SHAPE_SERVER, MakeRGB(50, 50, 90), "MF"},
        {1033, "VLAN", CSymbol::SHAPE_SEGMENT, MakeRGB(180, 80, 80), "VLAN"},
        {1034, "Virtual host", CSymbol::SHAPE_SERVER, MakeRGB(0, 120, 120), "VM"},
        {1035, "Camera", CSymbol::SHAPE_CAMERA, MakeRGB(80, 80, 80), ""},
        {1036, "Unknown device", CSymbol::SHAPE_GENERIC, MakeRGB(128, 128, 128), "?"},
    };
    // The device type doubles as the symbol id for the built-in entries, which is why
    // GetImageListForDevice can pass a device type straight to GetIcon.
    for (const Def& d : defs)
        m_symbols[d.type] = CSymbol{d.type, d.type, d.name, d.color, d.shape, d.glyph};
}

const CSymbol* CSymbolManager::FindSymbol(int symbolId) const
{
    std::lock_guard<std::mutex> g(m_lock);
    auto it = m_symbols.find(symbolId);
    return it == m_symbols.end() ? nullptr : &it->second;
}

// Searches by value because the table is keyed by symbol id, and a registered symbol may carry a
// device type that differs from its id. Returns null when no symbol has the type.
const CSymbol* CSymbolManager::GetSymbolByDevType(int deviceType) const
{
    std::lock_guard<std::mutex> g(m_lock);
    for (const auto& [id, s] : m_symbols)
        if (s.deviceType == deviceType)
            return &s;
    return nullptr;
}

std::vector<CSymbol> CSymbolManager::GetSymbols() const
{
    std::lock_guard<std::mutex> g(m_lock);
    std::vector<CSymbol> out;
    for (const auto& [id, s] : m_symbols)
        out.push_back(s);
    return out;
}

void CSymbolManager::RegisterSymbol(const CSymbol& symbol)
{
    std::lock_guard<std::mutex> g(m_lock);
    m_symbols[symbol.id] = symbol;
    // Drops the symbol's cached icons at every size, or the old picture would go on being served.
    // With (1000, 16), (1000, 32) and (1001, 16) cached, registering 1000 leaves only the last.
    // The iterator advances through erase's result, as the erased one is no longer valid.
    for (auto it = m_icons.begin(); it != m_icons.end();)
        it = it->first.first == symbol.id ? m_icons.erase(it) : std::next(it);
}

// The returned reference points into the cache, so it lasts until Cleanup, a RegisterSymbol for
// the same id or the manager's end removes the entry. Copy the QImage to keep it longer.
const QImage& CSymbolManager::GetIcon(int symbolId, int edgePx)
{
    // Clamped before the key is made, so 0 and 1 share one entry, and 5000 is drawn and cached as
    // 1024.
    edgePx = std::clamp(edgePx, 1, 1024);
    std::lock_guard<std::mutex> g(m_lock);
    const auto key = std::make_pair(symbolId, edgePx);
    auto it = m_icons.find(key);
    if (it != m_icons.end())
        return it->second;
    auto s = m_symbols.find(symbolId);
    const CSymbol generic{symbolId, 0, "Device", MakeRGB(128, 128, 128), CSymbol::SHAPE_GENERIC};
    return m_icons.emplace(key, DrawIcon(s == m_symbols.end() ? generic : s->second, edgePx)).first->second;
}

const QImage& CSymbolManager::GetIconByDevType(int deviceType, int edgePx)
{
    // This lookup releases m_lock before GetIcon takes it again. A type without a symbol is tried
    // as a symbol id, and ends as the grey icon if that is unknown too.
    const CSymbol* s = GetSymbolByDevType(deviceType);
    return GetIcon(s ? s->id : deviceType, edgePx);
}

QImage CSymbolManager::DrawIcon(const CSymbol& symbol, int edge)
{
    QImage img(edge, edge, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, edge > 12);
    const QColor c(GetRValue(symbol.color), GetGValue(symbol.color), GetBValue(symbol.color));
    // The drawing area leaves an 8% margin on each side: at edge 100 it runs from 8 to 92. The h
    // and w helpers turn a fraction of this area into a coordinate, so w(0.5) is 50 there.
    const QRectF r(edge * 0.08, edge * 0.08, edge * 0.84, edge * 0.84);
    const double line = std::max(1.0, edge / 40.0);
    // Sets the pen and brush that the shapes start from. Cases that add inner detail change them
    // only after the body is drawn, so the order within a case matters.
    p.setPen(QPen(c.darker(150), line));
    p.setBrush(c);
    const QPen light(c.lighter(170), std::max(1.0, edge / 28.0));
    auto h = [&](double f) { return r.top() + r.height() * f; };
    auto w = [&](double f) { return r.left() + r.width() * f; };
    switch (symbol.shape) {
    case CSymbol::SHAPE_ROUTER:
        p.drawEllipse(r);
        // The four strokes of a router, clear of the middle.
        p.setPen(light);
        for (const auto& [a, b] : {std::pair{0.2, 0.38}, std::pair{0.62, 0.8}}) {
            p.drawLine(QPointF(w(a), h(0.5)), QPointF(w(b), h(0.5)));
            p.drawLine(QPointF(w(0.5), h(a)), QPointF(w(0.5), h(b)));
        }
        break;
    case CSymbol::SHAPE_SWITCH:
        p.drawRect(r.adjusted(0, r.height() * 0.2, 0, -r.height() * 0.2));
        p.setPen(light);
        p.drawLine(QPointF(w(0.2), h(0.4)), QPointF(w(0.8), h(0.4)));
        p.drawLine(QPointF(w(0.2), h(0.6)), QPointF(w(0.8), h(0.6)));
        break;
    case CSymbol::SHAPE_HUB:
        p.drawRect(r.adjusted(0, r.height() * 0.3, 0, -r.height() * 0.3));
        p.setPen(light);
        for (int i = 1; i < 5; ++i)
            p.drawPoint(QPointF(w(i / 5.0), h(0.5)));
        break;
    case CSymbol::SHAPE_HOST:
        p.drawRect(r.adjusted(r.width() * 0.1, 0, -r.width() * 0.1, -r.height() * 0.3));
        p.drawRect(r.adjusted(r.width() * 0.3, r.height() * 0.75, -r.width() * 0.3, 0));
        break;
    case CSymbol::SHAPE_SERVER:
        p.drawRect(r.adjusted(r.width() * 0.2, 0, -r.width() * 0.2, 0));
        p.setPen(light);
        for (double f : {0.25, 0.45, 0.65})
            p.drawLine(QPointF(w(0.3), h(f)), QPointF(w(0.7), h(f)));
        break;
    // The body is filled first, then the brush turns white for the sheet, whose lower edge at 0.35
    // of the height meets the body's top.
    case CSymbol::SHAPE_PRINTER:
        p.drawRect(r.adjusted(0, r.height() * 0.35, 0, -r.height() * 0.15));
        p.setBrush(Qt::white);
        p.drawRect(r.adjusted(r.width() * 0.2, 0, -r.width() * 0.2, -r.height() * 0.65));
        break;
    case CSymbol::SHAPE_PHONE:
        p.drawRoundedRect(r.adjusted(0, r.height() * 0.35, 0, 0), edge * 0.1, edge * 0.1);
        p.drawRoundedRect(r.adjusted(0, 0, 0, -r.height() * 0.7), edge * 0.1, edge * 0.1);
        break;
    case CSymbol::SHAPE_ANTENNA: {
        p.drawRect(r.adjusted(0, r.height() * 0.6, 0, 0));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(c, line * 2));
        p.drawLine(QPointF(w(0.5), h(0.6)), QPointF(w(0.5), h(0.15)));
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock:
        // this starts at 30 degrees and spans 120, giving a curve over the mast.
        p.drawArc(QRectF(w(0.2), h(0.0), r.width() * 0.6, r.height() * 0.4), 30 * 16, 120 * 16);
        break;
    }
    case CSymbol::SHAPE_STORAGE:
        // The body goes first so that the two ellipses, centred on its top and bottom edges, cover
        // those straight lines and make a cylinder.
        p.drawRect(r.adjusted(0, r.height() * 0.15, 0, -r.height() * 0.15));
        p.drawEllipse(QRectF(r.left(), r.top(), r.width(), r.height() * 0.3));
        p.drawEllipse(QRectF(r.left(), r.bottom() - r.height() * 0.3, r.width(), r.height() * 0.3));
        break;
    case CSymbol::SHAPE_PORT:
        p.drawRect(r.adjusted(r.width() * 0.25, r.height() * 0.25, -r.width() * 0.25, -r.height() * 0.25));
        break;
    case CSymbol::SHAPE_CAMERA:
        p.drawRect(r.adjusted(0, r.height() * 0.3, -r.width() * 0.3, -r.height() * 0.25));
        p.drawPolygon(QPolygonF({QPointF(w(0.7), h(0.45)), QPointF(w(1.0), h(0.3)), QPointF(w(1.0), h(0.75)),
                                 QPointF(w(0.7), h(0.6))}));
        break;
    case CSymbol::SHAPE_SEGMENT:
        // The bar fills 0.38 to 0.62 of the height. The taps end at 0.40 from above and start at
        // 0.60 from below, so each overlaps the bar and leaves no gap.
        p.drawRoundedRect(r.adjusted(0, r.height() * 0.38, 0, -r.height() * 0.38), edge * 0.05, edge * 0.05);
        p.drawRect(QRectF(w(0.2), h(0.15), r.width() * 0.1, r.height() * 0.25));
        p.drawRect(QRectF(w(0.7), h(0.6), r.width() * 0.1, r.height() * 0.25));
        break;
    case CSymbol::SHAPE_CLOUD: {
        QPainterPath path;
        path.addEllipse(r.adjusted(0, r.height() * 0.25, -r.width() * 0.4, -r.height() * 0.1));
        path.addEllipse(r.adjusted(r.width() * 0.25, 0, -r.width() * 0.15, -r.height() * 0.3));
        path.addEllipse(r.adjusted(r.width() * 0.45, r.height() * 0.25, 0, -r.height() * 0.1));
        // Merges the three overlapping ellipses into one outline; drawn as they are, their inner
        // edges would show.
        p.drawPath(path.simplified());
        break;
    }
    case CSymbol::SHAPE_FIREWALL:
        p.drawRect(r);
        p.setPen(QPen(c.lighter(160), std::max(1.0, edge / 30.0)));
        for (int i = 1; i < 4; ++i)
            p.drawLine(QPointF(r.left(), r.top() + r.height() * i / 4), QPointF(r.right(), r.top() + r.height() * i / 4));
        break;
    case CSymbol::SHAPE_GENERIC:
        p.drawRoundedRect(r, edge * 0.12, edge * 0.12);
        break;
    }
    // Below 14 pixels the mark is left out. Marks longer than two bytes get the smaller factor: at
    // edge 32, "VPN" gets 7 pixels and "L3" gets 9. The floor of 6 applies at small sizes, as for
    // "VPN" at edge 16, where the factor alone gives 3.
    if (!symbol.glyph.empty() && edge >= 14) {
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(std::max(6, int(edge * (symbol.glyph.size() > 2 ? 0.22 : 0.3))));
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(r, Qt::AlignCenter, QString::fromStdString(symbol.glyph));
    }
    return img;
}

// Builds the images in the factory's index order, so position i shows the type that
// GetDeviceTypeByIndex(i) returns. The QImage copies share their pixels by reference count and
// outlive a purge of the cache.
std::vector<QImage> CSymbolManager::GetImageListForDevice(int edgePx)
{
    const QXDeviceFactory* factory = QXDeviceFactory::Instance();
    std::vector<QImage> images;
    const int count = factory->GetTypeCount();
    images.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        images.push_back(GetIcon(factory->GetDeviceTypeByIndex(i), edgePx));
    return images;
}

int CSymbolManager::GetImageListSize() const
{
    return QXDeviceFactory::Instance()->GetTypeCount();
}

// The factory answers with its own image index, which must agree with its GetDeviceTypeByIndex
// order for the result to pick the right picture from GetImageListForDevice.
int CSymbolManager::GetImageListIndex(int subType) const
{
    return QXDeviceFactory::Instance()->GetImageIndex(subType);
}

} // namespace graphics
