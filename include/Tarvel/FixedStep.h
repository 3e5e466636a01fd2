#pragma once

#include <algorithm>
#include <chrono>

/// Cuts real time into the game's fixed steps.
class CFixedStep
{
public:
    static constexpr std::chrono::milliseconds kStep{50};
    static constexpr float kStepSeconds = std::chrono::duration<float>(kStep).count();

    /// Real time beyond this in one frame is dropped, so that a pause is not followed by a burst of steps.
    static constexpr std::chrono::milliseconds kMaxFrameTime{250};

    /// Takes the clock's reading, which starts at 0, and returns the number of steps that are due.
    int Advance(std::chrono::milliseconds now)
    {
        m_accumulator += std::min(now - m_lastFrame, kMaxFrameTime);
        m_lastFrame = now;
        const auto steps = static_cast<int>(m_accumulator / kStep);
        m_accumulator %= kStep;
        return steps;
    }

    /// The fraction of a step that is left over, from 0 up to but not including 1.
    float GetAlpha() const { return static_cast<float>(m_accumulator.count()) / static_cast<float>(kStep.count()); }

private:
    std::chrono::milliseconds m_lastFrame{0};
    std::chrono::milliseconds m_accumulator{0};
};
