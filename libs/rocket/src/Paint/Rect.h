#pragma once

#include <Rocket/Core/Types.h>

#include <algorithm>
#include <cstdint>

namespace Rocket::Core
{

/// Brings a coordinate or length into a range that is exact as a float and that can be summed without overflow.
constexpr int LimitPixels(std::int64_t pixels)
{
    constexpr std::int64_t kLimit = 1 << 23;
    return static_cast<int>(std::clamp(pixels, -kLimit, kLimit));
}

/// A length for each side of a box, in pixels.
struct Edges
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

/// Whole pixels; the right and bottom edges are outside.
struct Rect
{
    static constexpr Rect FromSize(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height)
    {
        return {LimitPixels(x), LimitPixels(y), LimitPixels(x + width), LimitPixels(y + height)};
    }

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(Vector2i point) const
    {
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }

    Rect Intersection(const Rect& other) const
    {
        return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                std::min(bottom, other.bottom)};
    }

    Rect Union(const Rect& other) const
    {
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }

    Rect Grown(const Edges& by) const { return {left - by.left, top - by.top, right + by.right, bottom + by.bottom}; }

    bool operator==(const Rect&) const = default;

    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

} // namespace Rocket::Core
