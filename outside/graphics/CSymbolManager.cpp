#include "outside/graphics/CSymbolManager.h"

#include "outside/basekit/QXDeviceFactory.h"

#include <QPainter>
#include <QPainterPath>

namespace graphics {

CSymbolManager* CSymbolManager::Instance()
{
    static CSymbolManager manager;
    return &manager;
}

CSymbolManager::CSymbolManager()
{
    struct Def { int type; const char* name; CSymbol::Shape shape; COLORREF color; };
    static const Def defs[] = {
        {1000, "Router", CSymbol::SHAPE_ROUTER, MakeRGB(0, 102, 204)},
        {1001, "Layer-3 switch", CSymbol::SHAPE_SWITCH, MakeRGB(0, 128, 128)},
        {1002, "Firewall", CSymbol::SHAPE_FIREWALL, MakeRGB(204, 51, 0)},
        {1004, "End system", CSymbol::SHAPE_HOST, MakeRGB(96, 96, 96)},
        {1007, "LAN", CSymbol::SHAPE_CLOUD, MakeRGB(102, 153, 51)},
        {1008, "WAN", CSymbol::SHAPE_CLOUD, MakeRGB(153, 102, 51)},
        {1009, "Switch", CSymbol::SHAPE_SWITCH, MakeRGB(0, 153, 76)},
        {1022, "Switch", CSymbol::SHAPE_SWITCH, MakeRGB(0, 153, 76)},
        {1024, "MPLS cloud", CSymbol::SHAPE_CLOUD, MakeRGB(128, 0, 128)},
        {1026, "Segment", CSymbol::SHAPE_CLOUD, MakeRGB(102, 102, 153)},
        {1036, "Unknown device", CSymbol::SHAPE_GENERIC, MakeRGB(128, 128, 128)},
    };
    for (int t = 1000; t <= 1036; ++t)
        m_symbols[t] = CSymbol{t, t, "Device", MakeRGB(70, 110, 160), CSymbol::SHAPE_GENERIC};
    for (const Def& d : defs)
        m_symbols[d.type] = CSymbol{d.type, d.type, d.name, d.color, d.shape};
}

const CSymbol* CSymbolManager::FindSymbol(int symbolId) const
{
    std::lock_guard<std::mutex> g(m_lock);
    auto it = m_symbols.find(symbolId);
    return it == m_symbols.end() ? nullptr : &it->second;
}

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
    for (auto it = m_icons.begin(); it != m_icons.end();)
        it = it->first.first == symbol.id ? m_icons.erase(it) : std::next(it);
}

const QImage& CSymbolManager::GetIcon(int symbolId, int edgePx)
{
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
    const QRectF r(edge * 0.08, edge * 0.08, edge * 0.84, edge * 0.84);
    p.setPen(QPen(c.darker(150), std::max(1.0, edge / 40.0)));
    p.setBrush(c);
    switch (symbol.shape) {
    case CSymbol::SHAPE_ROUTER:
        p.drawEllipse(r);
        break;
    case CSymbol::SHAPE_SWITCH:
        p.drawRect(r.adjusted(0, r.height() * 0.2, 0, -r.height() * 0.2));
        break;
    case CSymbol::SHAPE_HOST:
        p.drawRect(r.adjusted(r.width() * 0.1, 0, -r.width() * 0.1, -r.height() * 0.3));
        p.drawRect(r.adjusted(r.width() * 0.3, r.height() * 0.75, -r.width() * 0.3, 0));
        break;
    case CSymbol::SHAPE_CLOUD: {
        QPainterPath path;
        path.addEllipse(r.adjusted(0, r.height() * 0.25, -r.width() * 0.4, -r.height() * 0.1));
        path.addEllipse(r.adjusted(r.width() * 0.25, 0, -r.width() * 0.15, -r.height() * 0.3));
        path.addEllipse(r.adjusted(r.width() * 0.45, r.height() * 0.25, 0, -r.height() * 0.1));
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
    return img;
}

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

int CSymbolManager::GetImageListIndex(int subType) const
{
    return QXDeviceFactory::Instance()->GetImageIndex(subType);
}

} // namespace graphics
