#pragma once

#include <Tarvel/Pimpl.h>
#include <Tarvel/Singleton.h>

struct SGameTimeData;

/// The length of the current fixed step, for each type of timer.
class TARVEL_API CGameTime : public CSingleton<CGameTime>, private SPimplSupport
{
public:
    enum class ETimerType : std::uint32_t
    {
        System = 0,

        /// The step that entities are updated with.
        Game = 1
    };

    /// Writes its timer's type, and that timer's step in seconds.
    using Updater = std::function<void(ETimerType& type, float& step)>;

    CGameTime();

    /// Calls the updater once to learn its type. An earlier updater of that type is reported and replaced.
    void SetUpdater(const Updater& updater);

    /// Asks each updater for its step. One that gives no valid type changes nothing, and is reported when it starts
    /// to give that type, not at every call.
    void UpdateTimers();

    /// In seconds; 0 before the first UpdateTimers.
    float GetTimeStep(ETimerType type) const;

private:
    SGameTimeData& GetData() const;
};
