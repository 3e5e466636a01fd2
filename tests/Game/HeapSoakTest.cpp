#include "support/Display.h"
#include "support/WorldTest.h"

#include <Tarvel/Archetype.h>
#include <Tarvel/Components/CharacterComponent.h>
#include <Tarvel/FreeListAllocator.h>
#include <Tarvel/InputTerminal.h>
#include <Tarvel/Sound/SoundManager.h>

#include <array>
#include <cmath>
#include <numbers>
#include <set>

namespace
{
constexpr int kSteps = 20000;

/// By then the pool holds as many shots as are ever in flight at once, and shots have crossed every cell of the
/// arena.
constexpr int kWarmSteps = 4000;

/// A gamepad's numbers, as the game routes them: the X button fires, the left stick moves and the right one aims.
constexpr int kButtonX = 2;
constexpr int kLeftStickX = 0;
constexpr int kLeftStickY = 1;
constexpr int kRightStickY = 3;
constexpr int kRightStickX = 4;
constexpr float kTilt = 40.0f;

/// Each player walks a circle of about four units in ten seconds, and turns its aim once in three seconds the other
/// way; the four start a quarter turn apart.
constexpr int kWalkSteps = 200;
constexpr int kAimSteps = 60;

/// How far the peak of a half may lie above the other's without a leak. The heap's use moves with the shots in flight
/// and the contacts between them, and the highest point of a window rises a little with its length. A leak rises with
/// the shots fired: the second half fires more than 2,500, and a block that stays for each would hold more than ten
/// times this.
constexpr std::uint64_t kPeakSpread = 2048;

class HeapSoakTest : public CWorldTest
{
protected:
    /// As the game does when a player presses "spawn".
    static void Join(CInputTerminal& terminal)
    {
        const CHandle<CEntity> player =
            Entities().SpawnFromArchetype({0, 0, 0}, CArchetype::Find("Guy"), false, nullptr, false);
        player->GetComponent<CCharacterComponent>()->SetTerminal(&terminal);
        terminal.SetButtonPressed(kButtonX, true);
    }

    static void Steer(CInputTerminal& terminal, int player, int step)
    {
        const double quarters = std::numbers::pi / 2 * player;
        const double walk = 2 * std::numbers::pi * step / kWalkSteps + quarters;
        const double aim = -2 * std::numbers::pi * step / kAimSteps + quarters;
        terminal.SetJoystickMoved(kLeftStickX, kTilt * static_cast<float>(std::cos(walk)));
        terminal.SetJoystickMoved(kLeftStickY, kTilt * static_cast<float>(std::sin(walk)));
        terminal.SetJoystickMoved(kRightStickX, kTilt * static_cast<float>(std::cos(aim)));
        terminal.SetJoystickMoved(kRightStickY, kTilt * static_cast<float>(std::sin(aim)));
    }
};
} // namespace

TEST_F(HeapSoakTest, TheHeapStopsGrowingWhileFourPlayersFireInTheSampleArena)
{
    StartDisplay();
    m_sandbox.CopySampleData();
    ISoundManager::InitSingleton();
    int hits = 0;
    CEventListener::RegisterListener([&](CBaseEvent* event) { hits += ExactCast<CDamageEvent>(event) ? 1 : 0; });
    Load();
    std::array<CInputTerminal, 4> terminals;
    for (CInputTerminal& terminal : terminals)
    {
        Join(terminal);
    }

    const FreeListAllocator& heap = *FreeListAllocator::GetInstance();
    std::uint64_t firstHalfPeak = 0;
    std::uint64_t secondHalfPeak = 0;
    // A pooled shot comes back under a new id.
    std::set<std::uint64_t> ids;
    for (int step = 0; step < kSteps; ++step)
    {
        for (std::size_t player = 0; player < terminals.size(); ++player)
        {
            Steer(terminals[player], static_cast<int>(player), step);
        }
        Step();
        for (const std::unique_ptr<CEntity>& entity : World().GetRuntimeLayer()->GetEntities())
        {
            ids.insert(entity->GetId());
        }
        if (step >= kWarmSteps)
        {
            std::uint64_t& peak = step < kSteps / 2 ? firstHalfPeak : secondHalfPeak;
            peak = std::max(peak, heap.getUsedMemory());
        }
    }

    EXPECT_LE(secondHalfPeak, firstHalfPeak + kPeakSpread);
    EXPECT_GT(ids.size() - terminals.size(), terminals.size() * kSteps / 8) << "shots fired";
    EXPECT_GT(hits, 0) << "shots that hit a player";
}
