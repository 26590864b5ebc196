// Map engine timings: load, save, and one full repaint at 100 % and at "fit"
// of a generated map of 5,000 devices and 10,000 links. Each paint run also
// times the floor: QPainter drawing the same icons, lines and labels from
// precomputed coordinates, without the engine; "ratio" is engine / floor.
// Goals: the map opens in under a second; a full repaint stays under 16 ms.
// With the program's map window built (MAP_BENCH_VIEW) the view path is timed
// too: opening the map file into a map window, a full repaint of the window's
// view and a zoom step, the repaint against the same floor.
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CCompLabel.h"
#include "outside/graphics/CCompLink.h"
#include "outside/graphics/CMapFile.h"
#include "outside/graphics/CMapPainter.h"
#include "outside/graphics/CNetMap.h"
#include "outside/graphics/CSymbolManager.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#ifdef MAP_BENCH_VIEW
#include "mapview/CTopologyDoc.h"
#include "mapview/CTopologyView.h"
#include "mapview/MapDocTemplate.h"
#include "platform/ui/MainFrameBase.h"
#include "platform/ui/MultiDocTemplate.h"
#endif

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <unistd.h>

using namespace graphics;

namespace {

constexpr int kDevices = 5000;
constexpr int kLinks = 10000;
constexpr int kSpacing = 150;
constexpr int kViewW = 1920;
constexpr int kViewH = 1080;

// Devices on a grid; each links to its right and lower neighbours, which
// gives close to two links a device, topped up with random short links.
std::unique_ptr<CNetMap> MakeMap()
{
    auto map = std::make_unique<CNetMap>();
    const int cols = 71;
    std::vector<CCompDevice*> devs;
    devs.reserve(kDevices);
    static const int types[] = {1000, 1001, 1002, 1004, 1009};
    for (int i = 0; i < kDevices; ++i) {
        const GPoint c{100 + (i % cols) * kSpacing, 100 + (i / cols) * kSpacing};
        const int t = types[i % 5];
        CCompDevice* d = map->AddDeviceComponent(RectAround(c, 40, 40), t, t);
        d->SetDevNmgrID("DEV-" + std::to_string(i));
        map->ShowDeviceLabel(d, nullptr, d->GetDevNmgrID(), 1);
        devs.push_back(d);
    }
    std::mt19937 rng(7);
    int links = 0;
    auto link = [&](int a, int b) {
        auto l = std::make_unique<CCompLink>();
        l->SetEnds(devs[a]->GetId(), devs[b]->GetId());
        l->SetColor(MakeRGB(40, 40, 40));
        map->AddNewComponent(std::move(l));
        ++links;
    };
    for (int i = 0; i < kDevices && links < kLinks; ++i) {
        if ((i % cols) + 1 < cols && i + 1 < kDevices)
            link(i, i + 1);
        if (i + cols < kDevices && links < kLinks)
            link(i, i + cols);
    }
    while (links < kLinks) {
        const int a = int(rng() % kDevices);
        const int b = std::min(kDevices - 1, a + cols + 1);
        if (a != b)
            link(a, b);
    }
    const GRect content = map->GetContentBounds();
    map->SetMapSize({content.right + 100, content.bottom + 100});
    return map;
}

const CNetMap& SharedMap()
{
    static const std::unique_ptr<CNetMap> map = MakeMap();
    return *map;
}

std::string TempPath()
{
    return (std::filesystem::temp_directory_path() / ("map_bench_" + std::to_string(::getpid()) + ".xmap")).string();
}

// What the floor draws: the same items the engine finds visible.
struct Scene {
    std::vector<QLine> lines;
    std::vector<std::pair<QRect, int>> icons; // rect, symbol
    std::vector<std::pair<QRect, QString>> labels;
    int fontPx = 0;
};

Scene BuildScene(const CNetMap& map, const GRect& visible)
{
    Scene s;
    const double z = map.GetZoom();
    const double px = 8 * 1.34 * z;
    s.fontPx = px >= 4.0 ? int(px) : 0;
    for (CCompBase* c : map.QueryRect(visible, z)) {
        if (auto* l = dynamic_cast<CCompLink*>(c)) {
            const auto& p = l->GetPoints();
            s.lines.emplace_back(int(p.front().x * z), int(p.front().y * z), int(p.back().x * z), int(p.back().y * z));
        } else if (auto* d = dynamic_cast<CCompDevice*>(c)) {
            const GRect r = d->GetRect(z);
            s.icons.emplace_back(QRect(r.left, r.top, r.Width(), r.Height()), d->GetSymbolId());
        } else if (auto* lab = dynamic_cast<CCompLabel*>(c); lab && s.fontPx) {
            const GRect r = lab->GetRect(z);
            s.labels.emplace_back(QRect(r.left, r.top, r.Width(), r.Height()), QString::fromStdString(lab->GetText()));
        }
    }
    return s;
}

void PaintFloor(QPainter& p, const Scene& s, const GRect& visible)
{
    p.fillRect(QRect(visible.left, visible.top, visible.Width(), visible.Height()), Qt::white);
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.drawLines(s.lines.data(), int(s.lines.size()));
    for (const auto& [r, sym] : s.icons)
        p.drawImage(r.topLeft(), CSymbolManager::Instance()->GetIcon(sym, std::max(r.width(), r.height())));
    if (s.fontPx) {
        QFont f = p.font();
        f.setPixelSize(s.fontPx);
        p.setFont(f);
        p.setPen(Qt::black);
        for (const auto& [r, text] : s.labels)
            p.drawText(r, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextDontClip, text);
    }
}

// The engine / floor figures, printed as the last lines.
std::map<std::string, double>& Ratios()
{
    static std::map<std::string, double> ratios;
    return ratios;
}

double MeanMs(int runs, const std::function<void()>& fn)
{
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i)
        fn();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / runs;
}

void RunPaint(benchmark::State& state, bool fit)
{
    // A copy of the shared map so the zoom can be set for this run.
    static std::unique_ptr<CNetMap> map;
    if (!map) {
        map = std::make_unique<CNetMap>();
        std::string err;
        CMapFile::ReadText(CMapFile::WriteText(SharedMap()), *map, err);
    }
    const GSize size = map->GetMapSize();
    map->SetZoom(fit ? std::min(double(kViewW) / size.cx, double(kViewH) / size.cy) : 1.0);
    // At 100 % the view shows the middle of the map.
    const GSize zs = map->GetZoomSize();
    const int left = fit ? 0 : zs.cx / 2 - kViewW / 2, top = fit ? 0 : zs.cy / 2 - kViewH / 2;
    const GRect visible{left, top, left + kViewW, top + kViewH};
    QImage img(kViewW, kViewH, QImage::Format_ARGB32_Premultiplied);
    std::size_t painted = 0;
    auto engine = [&] {
        QPainter p(&img);
        p.translate(-left, -top);
        painted = CMapPainter::Paint(p, *map, visible, nullptr);
    };
    engine(); // icons cached once, as in a running view
    for (auto _ : state) {
        engine();
        benchmark::DoNotOptimize(img.constBits());
    }
    const Scene scene = BuildScene(*map, visible);
    const double engineMs = MeanMs(20, engine);
    const double floorMs = MeanMs(20, [&] {
        QPainter p(&img);
        p.translate(-left, -top);
        PaintFloor(p, scene, visible);
    });
    state.counters["components"] = double(painted);
    state.counters["engine_ms"] = engineMs;
    state.counters["floor_ms"] = floorMs;
    state.counters["ratio"] = floorMs > 0 ? engineMs / floorMs : 0;
    Ratios()[fit ? "paint_fit" : "paint_zoom100"] = state.counters["ratio"];
}

void BM_LoadMap(benchmark::State& state)
{
    const std::string path = TempPath();
    std::string error;
    CMapFile::Write(path, SharedMap(), error);
    for (auto _ : state) {
        CNetMap map;
        if (!CMapFile::Read(path, map, error))
            state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(map.GetCompCount());
    }
    state.counters["bytes"] = double(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}

void BM_SaveMap(benchmark::State& state)
{
    const std::string path = TempPath();
    std::string error;
    for (auto _ : state)
        if (!CMapFile::Write(path, SharedMap(), error))
            state.SkipWithError(error.c_str());
    std::filesystem::remove(path);
}

void BM_PaintZoom100(benchmark::State& state)
{
    RunPaint(state, false);
}

void BM_PaintFit(benchmark::State& state)
{
    RunPaint(state, true);
}

#ifdef MAP_BENCH_VIEW
// The map window the program opens: main frame, template, document, view.
struct MapWindow {
    MapWindow()
    {
        frame.resize(kViewW + 40, kViewH + 160);
        docTemplate->SetMainFrame(&frame);
        frame.show();
    }
    ~MapWindow() { docTemplate->CloseAllDocuments(); }
    CTopologyView* Open(const std::string& path)
    {
        auto* doc = qobject_cast<CTopologyDoc*>(docTemplate->OpenDocumentFile(QString::fromStdString(path)));
        QApplication::processEvents();
        return doc ? qobject_cast<CTopologyView*>(doc->GetFirstView()) : nullptr;
    }
    platform::MainFrameBase frame;
    std::unique_ptr<platform::MultiDocTemplate> docTemplate = CreateMapDocTemplate(118);
};

// A window on the shared map, opened from a file that goes again at once.
struct OpenedWindow {
    OpenedWindow()
    {
        const std::string path = TempPath();
        std::string error;
        CMapFile::Write(path, SharedMap(), error);
        view = window.Open(path);
        std::filesystem::remove(path);
    }
    MapWindow window;
    CTopologyView* view = nullptr;
};

void BM_ViewOpen(benchmark::State& state)
{
    const std::string path = TempPath();
    std::string error;
    CMapFile::Write(path, SharedMap(), error);
    MapWindow window;
    for (auto _ : state) {
        CTopologyView* view = window.Open(path);
        if (!view) {
            state.SkipWithError("the map did not open");
            break;
        }
        benchmark::DoNotOptimize(view->GetNetMap()->GetCompCount());
        window.docTemplate->CloseAllDocuments();
        QApplication::processEvents();
    }
    std::filesystem::remove(path);
}

void BM_ViewRepaint(benchmark::State& state)
{
    OpenedWindow opened;
    CTopologyView* view = opened.view;
    if (!view) {
        state.SkipWithError("the map did not open");
        return;
    }
    view->viewport()->repaint(); // icons cached once
    for (auto _ : state)
        view->viewport()->repaint();
    const double viewMs = MeanMs(20, [&] { view->viewport()->repaint(); });
    // The floor: what the view shows, drawn straight into an image of its size.
    const QPoint scroll = view->GetScrollPosition();
    const QSize vp = view->viewport()->size();
    const GRect visible{scroll.x(), scroll.y(), scroll.x() + vp.width(), scroll.y() + vp.height()};
    const Scene scene = BuildScene(*view->GetNetMap(), visible);
    QImage img(vp, QImage::Format_ARGB32_Premultiplied);
    const double floorMs = MeanMs(20, [&] {
        QPainter p(&img);
        p.translate(-scroll.x(), -scroll.y());
        PaintFloor(p, scene, visible);
    });
    state.counters["view_ms"] = viewMs;
    state.counters["floor_ms"] = floorMs;
    state.counters["ratio"] = floorMs > 0 ? viewMs / floorMs : 0;
    Ratios()["view_repaint"] = state.counters["ratio"];
}

void BM_ViewZoomStep(benchmark::State& state)
{
    OpenedWindow opened;
    CTopologyView* view = opened.view;
    if (!view) {
        state.SkipWithError("the map did not open");
        return;
    }
    bool in = true;
    for (auto _ : state) {
        view->OnZoom(in ? CTopologyBaseView::ID_ZOOM_IN : CTopologyBaseView::ID_ZOOM_OUT);
        view->viewport()->repaint();
        in = !in;
    }
}
#endif

} // namespace

BENCHMARK(BM_LoadMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintZoom100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintFit)->Unit(benchmark::kMillisecond);
#ifdef MAP_BENCH_VIEW
BENCHMARK(BM_ViewOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewZoomStep)->Unit(benchmark::kMillisecond);
#endif

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv); // fonts for the labels, widgets for the view path
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& [name, value] : Ratios())
        std::printf("ratio %s %.2f\n", name.c_str(), value);
    return 0;
}
