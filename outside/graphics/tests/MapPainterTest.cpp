/*
 * Paints small maps into in-memory images and checks single pixels, so the expectations are
 * positions and colour ranges rather than stored pictures. Render shifts the painter so that the
 * visible rectangle starts at the image's origin; the tests convert map points to pixels
 * themselves, by the zoom or by subtracting the rectangle's corner. The last test needs no map and
 * compares the icon bytes from the symbol manager.
 */
#include "MapFixtures.h"

#include "outside/graphics/CMapEditCtrl.h"
#include "outside/graphics/CMapPainter.h"
#include "outside/graphics/CSymbolManager.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace graphics;
using namespace graphics::test;

namespace {

QImage Render(const CNetMap& map, const GRect& visible, const CBaseEditControl* edit = nullptr)
{
    QImage img(visible.Width(), visible.Height(), QImage::Format_RGB32);
    // Magenta has green 0, so a pixel the painter never reached fails IsWhite instead of passing
    // for background.
    img.fill(Qt::magenta);
    QPainter p(&img);
    p.translate(-visible.left, -visible.top);
    CMapPainter::Paint(p, map, visible, edit);
    return img;
}

bool IsWhite(QRgb c)
{
    return qRed(c) > 240 && qGreen(c) > 240 && qBlue(c) > 240;
}

} // namespace

TEST(MapPainter, DevicesAndLinksAppearWhereTheModelPutsThemAtEachZoom)
{
    CNetMap map;
    CCompDevice* r1 = AddDevice(map, "R1", 100, 100);
    CCompDevice* r2 = AddDevice(map, "R2", 400, 100);
    AddLink(map, r1, r2, MakeRGB(255, 0, 0))->SetWidth(3);
    (void)r2;

    for (double zoom : {1.0, 0.5, 2.0}) {
        map.SetZoom(zoom);
        const GSize sz = map.GetZoomSize();
        const QImage img = Render(map, {0, 0, sz.cx, sz.cy});
        // Takes map coordinates: at zoom 0.5 the point (400, 100) is read from pixel (200, 50).
        auto at = [&](int x, int y) { return img.pixel(int(x * zoom), int(y * zoom)); };
        // Router symbols are blue discs at their centres.
        EXPECT_GT(qBlue(at(100, 100)), 150) << zoom;
        EXPECT_LT(qRed(at(100, 100)), 80) << zoom;
        EXPECT_GT(qBlue(at(400, 100)), 150) << zoom;
        // The red link runs between them, on top of the white background.
        const QRgb mid = at(250, 100);
        EXPECT_GT(qRed(mid), 200) << zoom;
        EXPECT_LT(qGreen(mid), 60) << zoom;
        EXPECT_TRUE(IsWhite(at(250, 300))) << zoom;
    }
}

TEST(MapPainter, PaintsOnlyWhatIsVisibleAndMarksTheSelection)
{
    CNetMap map;
    CCompDevice* r1 = AddDevice(map, "R1", 100, 100);
    AddDevice(map, "FAR", 1800, 1400);
    QImage img(200, 200, QImage::Format_RGB32);
    QPainter p(&img);
    // Only R1 and its label meet the first 200 x 200 pixels.
    EXPECT_EQ(CMapPainter::Paint(p, map, {0, 0, 200, 200}), 2u);
    p.end();

    CMapEditCtrl edit;
    edit.SetNetMap(&map, nullptr);
    edit.SetObjectSelect(r1);
    const QImage sel = Render(map, {0, 0, 200, 200}, &edit);
    const GRect r = r1->GetRect();
    EXPECT_EQ(qGray(sel.pixel(r.left, r.top)), 0); // a black handle on the corner
    // Without the edit control there is no selection to mark, and the background starts right
    // outside the same corner.
    EXPECT_TRUE(IsWhite(Render(map, {0, 0, 200, 200}).pixel(r.left - 2, r.top - 2)));

    // A view scrolled onto the far device paints it at its place.
    const QImage far = Render(map, {1700, 1300, 1900, 1500});
    // The centre (1800, 1400) less the view's corner (1700, 1300) gives pixel (100, 100).
    EXPECT_GT(qBlue(far.pixel(100, 100)), 150);
}

TEST(SymbolArt, EveryDeviceTypeHasAPictureAndANameOfItsOwn)
{
    CSymbolManager* symbols = CSymbolManager::Instance();
    std::map<QByteArray, int> pictures;
    for (int type = 1000; type <= 1036; ++type) {
        const CSymbol* s = symbols->FindSymbol(type);
        ASSERT_NE(s, nullptr) << type;
        EXPECT_NE(s->name, "Device") << type;
        const QImage& icon = symbols->GetIcon(type, 48);
        const QByteArray bytes(reinterpret_cast<const char*>(icon.constBits()), int(icon.sizeInBytes()));
        // 1009 and 1022 are both the switch: the same picture on either map.
        if (type != 1022) {
            // emplace reports false when the same bytes are already a key; pictures[bytes] then
            // names the type that had the picture first.
            EXPECT_TRUE(pictures.emplace(bytes, type).second) << type << " looks like " << pictures[bytes];
        }
    }
}
