#pragma once

#include <array>
#include <chrono>
#include <cstdint>

/// Keeps a fault that recurs from opening a modal box each time: a report from a place in the code (file and line)
/// whose box was closed less than kWindow ago is held back, and goes to standard error only. Reports raised in a round
/// that the user opened by acting (a save, say) show their box once per place in that round, however recent the last.
/// It takes no memory of any heap, so that reports work with the engine heap missing or full.
class CReportNet
{
public:
    using Clock = std::chrono::steady_clock;

    /// Long enough to read a box, act and see the game again; short enough that the next cause is seen.
    static constexpr std::chrono::seconds kWindow{5};

    /// Places remembered at once; when all are taken, the one whose box is oldest is forgotten.
    static constexpr std::size_t kPlaces = 64;

    /// 0 when the report's box is to be shown, else how many reports from its place have been held back since its
    /// box, this one included.
    std::uint32_t Hold(const char* file, int line, Clock::time_point now);

    /// Notes that the box of a report from the place has just been closed.
    void Shown(const char* file, int line, Clock::time_point now);

    void OpenRound();
    void CloseRound();

    /// Forgets every box, as when the clock is changed: times of two clocks don't compare.
    void Clear() { *this = {}; }

private:
    struct SPlace
    {
        /// The CStringID of the file's name: by its text, since every source that includes a header has its own copy.
        std::uint64_t fileId = 0;
        int line = 0;
        Clock::time_point closed{};
        std::uint64_t round = 0;
        std::uint32_t held = 0;
        bool used = false;
    };

    SPlace* Find(std::uint64_t fileId, int line);

    std::array<SPlace, kPlaces> m_places{};

    /// Rounds opened so far, and how deep the current one is nested; outside a round, the depth is 0.
    std::uint64_t m_round = 0;
    int m_depth = 0;
};
