/*
 * Measures the text with the default Qt font at the painter's pixel size and builds a rectangle
 * from the result, at least 8 by 8.
 */
#include "outside/graphics/AdjustRectByFont.h"

#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <QStringList>

namespace graphics {

GRect AdjustRectByFont(const GRect& rect, const std::string& text, int fontPt)
{
    // The painter draws text at 1.34 pixels a point inside a 2-unit margin.
    constexpr int kMargin = 2;
    QFont font;
    // A size of 0 or less counts as 9 points: 9 * 1.34 = 12.06, cut to 12 pixels.
    font.setPixelSize(std::max(1, int((fontPt > 0 ? fontPt : 9) * 1.34)));
    const QFontMetrics fm(font);
    const QStringList lines = QString::fromStdString(text).split('\n');
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, fm.horizontalAdvance(line));
    // Empty text still splits into one line, so the height covers at least one.
    const int height = fm.lineSpacing() * int(lines.size());
    const GRect r = rect.Normalized();
    return {r.left, r.top, r.left + std::max(8, width + 2 * kMargin + 2), r.top + std::max(8, height + 2 * kMargin)};
}

} // namespace graphics
