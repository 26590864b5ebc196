#pragma once
// Layout and scrolling of the map's tooltip window as plain functions, so
// that placement and scrolling can be checked without a window.
#include <QPoint>
#include <QRect>

#include <functional>
#include <optional>
#include <vector>

namespace tiplayout {

constexpr int kMargin = 10;     // left, top, right and bottom margins
constexpr int kBand = 18;       // height of each scroll band
constexpr int kScrollStep = 10; // pixels per scroll tick
constexpr int kScrollTickMs = 100;

struct Line {
    int kind = 0; // 0 text, 1 separator
    int indentLeft = 0;
    int indentRight = 0;
    int spaceAfter = 0;
    int thickness = 1;
};

// The height of a text line's wrapped text in a box of the width.
using Measure = std::function<int(std::size_t line, int boxWidth)>;

// The width of a text line's box: the tip width less both margins and both indents.
int TextBoxWidth(const Line& line, int tipWidth);
// Margins, every line that fits the width and its space after.
int TipHeight(const std::vector<Line>& lines, int tipWidth, const Measure& measure);

// Left edge of a tip of the width beside the item (screen coordinates).
// Without an anchor: right of the item when the work area has room, else left
// of it, else the item's centre becomes the anchor. With an anchor: starting at
// it when there is room on the right, else ending at it, else the larger side.
// anchorY is where the tip's top goes before the vertical fit.
int PlaceLeft(const QRect& workArea, const QRect& item, int width, std::optional<QPoint> anchor, int& anchorY);

struct Placement {
    QRect rect;
    bool scroll = false;
    int maxScroll = 0;
};
// Fits the tip vertically from anchorY: moved up to end at the work area's
// bottom; a tip that would then start above 0 starts at 0, ends at the bottom
// and scrolls, its maximum offset 18 less that negative start.
Placement PlaceVertically(const QRect& workArea, int left, int width, int height, int anchorY);

// One scroll tick over a band (1 top, 2 bottom): the new offset.
int ScrollTick(int offset, int band, int maxScroll);
// The band under a point of the tip's client area (0 none).
int BandAt(const QPoint& client, int clientHeight);

} // namespace tiplayout
