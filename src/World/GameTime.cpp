#include <Tarvel/GameTime.h>

#include <array>
#include <utility>

namespace
{
constexpr std::size_t kTimerCount = 2;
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
};

TARVEL_DESCRIBE(SGameTimeData) {}

CGameTime::CGameTime() : SPimplSupport(std::make_unique<SGameTimeData>()) {}

void CGameTime::SetUpdater(const Updater& updater)
{
    const std::size_t slot = STimerReading(updater).GetSlot();
    if (slot < kTimerCount && std::exchange(GetData().m_updaters[slot], updater))
    {
        TARVEL_FAIL("Updater function already set");
    }
}

void CGameTime::UpdateTimers()
{
    for (const Updater& updater : GetData().m_updaters)
    {
        if (!updater)
        {
            continue;
        }
        const STimerReading reading(updater);
        if (reading.type == kNoTypeReported)
        {
            TARVEL_FAIL("The timer needs to return the type of timer that it is setting");
        }
        if (TARVEL_CHECK(reading.GetSlot() < kTimerCount, "Invalid timer type"))
        {
            GetData().m_steps[reading.GetSlot()] = reading.step;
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
