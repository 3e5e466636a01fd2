#pragma once

#include <Tarvel/Export.h>

#include <cstdint>

/// The cover over the screen. It starts covered, with a fade-in of one second running under kStartupFadeId.
class TARVEL_API CScreenFade
{
public:
    static constexpr std::uint64_t kStartupFadeId = ~std::uint64_t{0};

    /// Fades from the present opacity at the pace of a whole fade in that many seconds; at once for 0 or less.
    /// Asking for the end that was reached last starts nothing, and stops a running fade where it is.
    void Start(bool fadeOut, float seconds, std::uint64_t id);

    void Advance(float seconds);

    bool IsRunning(std::uint64_t id) const { return m_fadeOutRequested != m_fadedOut && id == m_id; }

    /// From 0 (clear) to 1 (covered).
    float GetOpacity() const { return m_opacity; }

private:
    float m_duration = 1.0f;
    bool m_fadedOut = true;
    bool m_fadeOutRequested = false;
    float m_elapsed = 0.0f;
    float m_opacity = 1.0f;
    std::uint64_t m_id = kStartupFadeId;
};
