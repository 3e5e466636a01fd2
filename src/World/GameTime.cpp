/*
 * Holds the latest step of two timers, which updater functions supply by writing a type and a step
 * through references. SetUpdater calls a function once to learn its slot, UpdateTimers calls the
 * stored ones and files their steps, and GetTimeStep reads what was filed last.
 */
#include <Tarvel/GameTime.h>

#include <Tarvel/Assert.h>

#include <array>
#include <optional>
#include <utility>

namespace
{
constexpr std::size_t kTimerCount = 2;
// Lies outside the slots, so an updater that leaves the type untouched fails the same range test
// as one that gives a bad type.
constexpr auto kNoTypeReported = static_cast<CGameTime::ETimerType>(3);

struct STimerReading
{
    explicit STimerReading(const CGameTime::Updater& updater) { updater(type, step); }

    std::size_t GetSlot() const { return static_cast<std::size_t>(type); }

    CGameTime::ETimerType type = kNoTypeReported;
    float step = 0.0f;
};
} // namespace

struct SGameTimeData : SPimplData
{
    TARVEL_CLASS(SGameTimeData, SPimplData)

    std::array<float, kTimerCount> m_steps{};
    std::array<CGameTime::Updater, kTimerCount> m_updaters;

    /// The faulty type that each updater gave at its last call, if it gave one.
    std::array<std::optional<CGameTime::ETimerType>, kTimerCount> m_faults;
};

TARVEL_DESCRIBE(SGameTimeData) {}

CGameTime::CGameTime() : SPimplSupport(std::make_unique<SGameTimeData>()) {}

void CGameTime::SetUpdater(const Updater& updater)
{
    // This trial call only finds the slot: its step is dropped, but whatever else the updater does
    // happens here too.
    const std::size_t slot = STimerReading(updater).GetSlot();
    // The new updater is stored even when the slot was taken; the old one, if there was any, only
    // triggers the report.
    if (slot < kTimerCount && std::exchange(GetData().m_updaters[slot], updater))
    {
        TARVEL_FAIL("Updater function already set");
    }
}

void CGameTime::UpdateTimers()
{
    SGameTimeData& data = GetData();
    for (std::size_t index = 0; index < kTimerCount; ++index)
    {
        if (!data.m_updaters[index])
        {
            continue;
        }
        const STimerReading reading(data.m_updaters[index]);
        if (reading.GetSlot() < kTimerCount)
        {
            // The type reported now picks the step's slot, while faults are kept by the updater's
            // own index.
            data.m_steps[reading.GetSlot()] = reading.step;
            // Forgetting the fault lets it be reported again: types 3, 3, 0, 3 give reports at the
            // first and fourth call.
            data.m_faults[index].reset();
        }
        // This runs every step: a fault is reported when it first appears, not at each step that it lasts.
        else if (std::exchange(data.m_faults[index], reading.type) != reading.type)
        {
            if (reading.type == kNoTypeReported)
            {
                TARVEL_FAIL("The timer needs to return the type of timer that it is setting");
            }
            else
            {
                TARVEL_FAIL("Invalid timer type");
            }
        }
    }
}

float CGameTime::GetTimeStep(ETimerType type) const
{
    const auto slot = static_cast<std::size_t>(type);
    return TARVEL_CHECK(slot < kTimerCount, "Invalid timer type") ? GetData().m_steps[slot] : 0.0f;
}

SGameTimeData& CGameTime::GetData() const
{
    return static_cast<SGameTimeData&>(*m_pimpl);
}
