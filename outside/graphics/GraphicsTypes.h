#pragma once
// Geometry and colour values of the map. Rectangles are Windows-style: right
// and bottom are the far edges, so the width is right - left.
#include <algorithm>
#include <cstdint>

namespace graphics {

using COLORREF = std::uint32_t; // 0x00BBGGRR

constexpr COLORREF MakeRGB(int r, int g, int b)
{
    return COLORREF(r & 0xff) | (COLORREF(g & 0xff) << 8) | (COLORREF(b & 0xff) << 16);
}
constexpr int GetRValue(COLORREF c) { return int(c & 0xff); }
constexpr int GetGValue(COLORREF c) { return int((c >> 8) & 0xff); }
constexpr int GetBValue(COLORREF c) { return int((c >> 16) & 0xff); }

struct GPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const GPoint&, const GPoint&) = default;
};

struct GSize {
    int cx = 0;
    int cy = 0;
    friend bool operator==(const GSize&, const GSize&) = default;
};

struct GRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    GPoint Center() const { return {(left + right) / 2, (top + bottom) / 2}; }
    bool Contains(GPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    // Touching counts: a zero-width bounding box of a straight line still meets.
    bool Intersects(const GRect& o) const
    {
        return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom;
    }
    GRect Normalized() const
    {
        return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    }
    GRect Inflated(int d) const { return {left - d, top - d, right + d, bottom + d}; }
    GRect Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    GRect United(const GRect& o) const
    {
        return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
    }
    // Coordinates at a zoom, truncated toward zero as the view does.
    GRect Scaled(double zoom) const
    {
        return {int(left * zoom), int(top * zoom), int(right * zoom), int(bottom * zoom)};
    }
    friend bool operator==(const GRect&, const GRect&) = default;
};

inline GRect RectAround(GPoint c, int halfW, int halfH)
{
    return {c.x - halfW, c.y - halfH, c.x + halfW, c.y + halfH};
}

} // namespace graphics
