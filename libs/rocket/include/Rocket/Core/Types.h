#pragma once

#include <cstdint>

namespace Rocket::Core
{

using byte = unsigned char;
using word = std::uint16_t;

/// Handles belong to whoever made them, and are wide enough for an address. Zero means none.
using FileHandle = std::uintptr_t;
using TextureHandle = std::uintptr_t;
using CompiledGeometryHandle = std::uintptr_t;
using DecoratorDataHandle = std::uintptr_t;

template <typename T>
struct Vector2
{
    constexpr Vector2() = default;
    constexpr Vector2(T initialX, T initialY) : x(initialX), y(initialY) {}

    bool operator==(const Vector2&) const = default;

    T x{};
    T y{};
};

using Vector2i = Vector2<int>;
using Vector2f = Vector2<float>;

/// A colour whose alpha is not premultiplied.
struct Colourb
{
    constexpr Colourb() = default;
    constexpr Colourb(byte r, byte g, byte b, byte a = 255) : red(r), green(g), blue(b), alpha(a) {}

    bool operator==(const Colourb&) const = default;

    byte red = 255;
    byte green = 255;
    byte blue = 255;
    byte alpha = 255;
};

} // namespace Rocket::Core
