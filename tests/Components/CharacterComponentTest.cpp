/*
 * Plays heroes through an input terminal and checks how they move, aim, shoot, swap weapons and
 * die. A test may change the archetype strings, then calls Start, spawns heroes, and sets stick
 * and button values that stay in force until they are set again. Step lets the world act on them.
 * A shot fired in one step enters the world in the following one, so a test that counts shots
 * needs a step more than the firing itself.
 */
#include "Components/GameplayTest.h"

#include <Tarvel/Components/CharacterComponent.h>

using testing::ElementsAre;
using testing::SizeIs;

namespace
{
constexpr int kButtonX = 2;
constexpr int kLeftStickX = 0;
constexpr int kRightStickX = 4;
constexpr int kRightStickY = 3;

using CharacterComponentTest = CGameplayTest;
} // namespace

TEST_F(CharacterComponentTest, MovesByItsStickAndFacesItsAim)
{
    Start();
    const CHandle<CEntity> hero = SpawnHero();
    EXPECT_NEAR(AngleTo(*hero.Get(), 90.0f), 0.0f, 1e-4f);

    m_terminal->SetJoystickMoved(kLeftStickX, 100.0f);
    Step();
    EXPECT_EQ(GetVelocity(*hero.Get()), glm::vec2(5.859375f, 0.0f));

    m_terminal->SetJoystickMoved(kRightStickX, -50.0f);
    Step();
    EXPECT_NEAR(AngleTo(*hero.Get(), 180.0f), 0.0f, 1e-4f);

    // With both aim axes at rest the last aim holds, and shots go that way.
    m_terminal->SetJoystickMoved(kRightStickX, 0.0f);
    m_terminal->SetJoystickMoved(kLeftStickX, 0.0f);
    m_terminal->SetButtonPressed(kButtonX, true);
    // The first step fires and the second brings the shot into the world. Its velocity of -10
    // along x is the held aim of 180 degrees.
    Step(2);
    EXPECT_NEAR(AngleTo(*hero.Get(), 180.0f), 0.0f, 1e-4f);
    EXPECT_EQ(GetVelocity(*hero.Get()), glm::vec2(0.0f));
    ASSERT_THAT(GetShots(), SizeIs(1));
    EXPECT_NEAR(GetVelocity(*GetShots()[0]).x, -10.0f, 1e-4f);
    EXPECT_NEAR(GetVelocity(*GetShots()[0]).y, 0.0f, 1e-4f);

    m_terminal->SetJoystickMoved(kRightStickY, 30.0f);
    Step();
    EXPECT_NEAR(AngleTo(*hero.Get(), 90.0f), 0.0f, 1e-4f);
}

TEST_F(CharacterComponentTest, HoldingFireShootsWheneverTheWeaponHasCooledDown)
{
    // A default weapon never runs dry.
    m_gun = "<CWeaponComponent m_projArch='Shot' m_fireDelay='0.6' m_initialAmmo='2' m_projSpeed='0'/>";
    Start();
    SpawnHero();
    m_terminal->SetButtonPressed(kButtonX, true);
    std::vector<int> shotSteps;
    // A delay of 0.6 s is 12 steps of 0.05 s. The shot fired in step 0 is counted in step 1, and
    // the next ones in steps 13, 25 and 37: four shots, although m_initialAmmo is 2.
    for (int step = 0; step < 40; ++step)
    {
        const std::size_t before = GetShots().size();
        Step();
        if (GetShots().size() > before)
        {
            shotSteps.push_back(step);
        }
    }
    // Each shot spawns at the start of the step after it.
    EXPECT_THAT(shotSteps, ElementsAre(1, 13, 25, 37));
}

TEST_F(CharacterComponentTest, APickedUpWeaponServesUntilItIsEmpty)
{
    Start();
    const CHandle<CEntity> hero = SpawnHero({0, 0, 0});
    const CHandle<CEntity> shotgun = Spawn("Shotgun", {5, 5, 0});
    Step();
    // The shotgun lies at (5, 5), beyond the hero's reach, so this call and not a contact picks it
    // up.
    hero->GetComponent<CCharacterComponent>()->PickupWeapon(shotgun);
    EXPECT_THAT(m_trace, testing::HasSubstr(">>> Picked up Shotgun"));
    Step();
    EXPECT_FALSE(IsSpawned(shotgun));

    m_terminal->SetButtonPressed(kButtonX, true);
    std::vector<std::size_t> fans;
    // A fan costs one round however many projectiles it has: m_initialAmmo='3' pays for three fans
    // of three. After them the default gun fires single shots.
    for (int step = 0; step < 40; ++step)
    {
        const std::size_t before = GetShots().size();
        Step();
        if (const std::size_t fan = GetShots().size() - before; fan != 0)
        {
            fans.push_back(fan);
        }
    }
    // The gun has not been fired yet, so it shoots in the step after the drop.
    EXPECT_THAT(fans, ElementsAre(3, 3, 3, 1, 1));
    EXPECT_THAT(m_trace, testing::HasSubstr(">>> Dropped Shotgun"));
}

// Punches do not wait for a cooldown: three steps with the button held give three events, and no
// shot.
TEST_F(CharacterComponentTest, FiringInsideASafeAreaPunchesInEveryStep)
{
    Start();
    const CHandle<CEntity> hero = SpawnHero();
    CSafeAreaEvent inside;
    inside.m_inSafeArea = true;
    hero->SendEvent(&inside);
    m_terminal->SetButtonPressed(kButtonX, true);
    Step(3);
    EXPECT_THAT(TakeEvents(), ElementsAre("CPunchEventEvent", "CPunchEventEvent", "CPunchEventEvent"));
    EXPECT_THAT(GetShots(), SizeIs(0));
}

TEST_F(CharacterComponentTest, WithoutItsWeaponOrItsTerminalItReportsAndDoesNothing)
{
    m_hero = "<CCharacterComponent m_defaultWeaponArch='Nothing'/>";
    Start();
    // Spawn sets no terminal, unlike SpawnHero, so this hero reports that as well as the missing
    // weapon.
    const CHandle<CEntity> unplayed = Spawn("Hero", glm::vec3(0.0f));
    Step(100);
    // Once for the spawn, not once a step.
    ExpectReports({"Oopsy daisy", "Error: no terminal set. Did you try to add the character directly from"
                                  "                                archetype?"});

    const CHandle<CEntity> hero = SpawnHero({3, 0, 0});
    ExpectReports({"Oopsy daisy"});
    Spawn("Hero", {-3, 0, 0});
    Step(3);
    ExpectReports({"Oopsy daisy", "Error: no terminal set"});
    unplayed->GetComponent<CCharacterComponent>()->SetTerminal(m_terminal.get());
    m_terminal->SetButtonPressed(kButtonX, true);
    Step(3);
    EXPECT_THAT(GetShots(), SizeIs(0));
    EXPECT_THAT(TakeEvents(), ElementsAre());
}

// The hero archetype has no sprite component, hence no death animation to wait for. After Die the
// hero is still spawned at the end of the first step and gone at the end of the second.
TEST_F(CharacterComponentTest, ADyingCharacterWithoutADeathStateGoesInTheNextStep)
{
    Start();
    const CHandle<CEntity> hero = SpawnHero();
    hero->GetComponent<CCharacterComponent>()->Die();
    m_terminal->SetButtonPressed(kButtonX, true);
    Step();
    EXPECT_TRUE(IsSpawned(hero));
    EXPECT_THAT(GetShots(), SizeIs(0));
    Step();
    EXPECT_FALSE(IsSpawned(hero));
}
