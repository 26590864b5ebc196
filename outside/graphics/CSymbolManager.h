#pragma once
// The device symbols a map can show: id, device type, name and how its icon
// is drawn. One manager per process (Instance), filled with the built-in
// symbols (symbol id = device type, 1000 to 1036); more may be registered.
// Icons are drawn once per pixel size and cached.
//
// The manager owns itself: Destroy frees it (a second Destroy does nothing)
// and the next Instance makes a new one. Symbols and icons it handed out go
// with it; Cleanup drops only the cached icons.
#include "outside/graphics/GraphicsTypes.h"

#include <QImage>

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace graphics {

struct CSymbol {
    enum Shape {
        SHAPE_ROUTER, SHAPE_SWITCH, SHAPE_HOST, SHAPE_CLOUD, SHAPE_FIREWALL, SHAPE_GENERIC,
        SHAPE_SERVER, SHAPE_HUB, SHAPE_PHONE, SHAPE_ANTENNA, SHAPE_PRINTER, SHAPE_STORAGE, SHAPE_PORT,
        SHAPE_CAMERA, SHAPE_SEGMENT,
    };
    int id = 0;
    int deviceType = 0;
    std::string name;
    COLORREF color = 0;
    Shape shape = SHAPE_GENERIC;
    // A short mark drawn on the symbol ("VPN", "LB"), empty for none.
    std::string glyph;
};

class CSymbolManager {
public:
    static CSymbolManager* Instance();
    static void Destroy();
    virtual ~CSymbolManager();
    CSymbolManager(const CSymbolManager&) = delete;
    CSymbolManager& operator=(const CSymbolManager&) = delete;

    // The clean-up at the close of the main window: the cached icons go, the
    // symbols stay.
    virtual void Cleanup();
    std::size_t GetCachedIconCount() const;

    const CSymbol* FindSymbol(int symbolId) const;
    const CSymbol* GetSymbolByDevType(int deviceType) const;
    void RegisterSymbol(const CSymbol& symbol);
    // Every symbol, by id.
    std::vector<CSymbol> GetSymbols() const;
    // The icon of the symbol at an edge length in pixels (a generic icon for
    // an unknown symbol). The image stays valid until the manager goes.
    const QImage& GetIcon(int symbolId, int edgePx);
    const QImage& GetIconByDevType(int deviceType, int edgePx);

    // The device image list: one icon per device type of the device factory,
    // in its type-index order (QXDeviceFactory::GetDeviceTypeByIndex).
    std::vector<QImage> GetImageListForDevice(int edgePx);
    int GetImageListSize() const;
    // The image of a sub type in that list; -1 when the factory has no such type.
    int GetImageListIndex(int subType) const;

private:
    CSymbolManager();
    static QImage DrawIcon(const CSymbol& symbol, int edgePx);

    mutable std::mutex m_lock;
    std::map<int, CSymbol> m_symbols;
    std::map<std::pair<int, int>, QImage> m_icons;
};

} // namespace graphics
