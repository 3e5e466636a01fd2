/*
 * Fires weapons directly, without a hero, and checks the fan, cooldown, ammunition, colours,
 * pick-up and the bounds on their values. Most tests take a carried copy of a weapon, call Fire on
 * it, and then Step so that the shots enter the world and can be measured. The copy is not part of
 * the world, so a test arms it and advances its cooldown by hand. Shots from earlier rounds stay
 * in the list, so loops compare it with the count taken before.
 */
#include "Components/GameplayTest.h"

#include <Tarvel/Archetype.h>
#include <Tarvel/Components/GfxAndSoundComponent.h>
#include <Tarvel/Components/ProjectileComponent.h>
#include <Tarvel/Components/WeaponComponent.h>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>

using testing::ElementsAre;
using testing::SizeIs;

namespace
{
class WeaponComponentTest : public CGameplayTest
{
protected:
    /// An armed copy of the archetype's weapon, as a character carries it.
    static std::unique_ptr<CEntity> Carry(const char* archetype)
    {
        auto carried = std::make_unique<CEntity>(CArchetype::Find(archetype)->GetEntity());
        // Arms the copy by hand, since it never enters the world. Calling this again refills the
        // ammunition.
        carried->GetComponent<CWeaponComponent>()->OnAddToWorld();
        return carried;
    }

    /// Degrees from the x axis.
    static float GetHeading(const CEntity& shot)
    {
        const glm::vec2 velocity = GetVelocity(shot);
        return glm::degrees(std::atan2(velocity.y, velocity.x));
    }
};
} // namespace

TEST_F(WeaponComponentTest, FiresAFanAboutTheAimThenCoolsDown)
{
    m_gun = "<CWeaponComponent m_projArch='Shot' m_projCount='5' m_projSpeed='4' m_damage='30'/>";
    Start();
    const std::unique_ptr<CEntity> gun = Carry("Gun");
    CWeaponComponent& weapon = *gun->GetComponent<CWeaponComponent>();
    // Aim (0, 3) is 90 degrees, and with 10 degrees between neighbours the five shots head for 70,
    // 80, 90, 100 and 110. The aim's length does not count: the speed is 4, not 12. The second
    // call comes within the cooldown and is refused.
    EXPECT_TRUE(weapon.Fire({1, 2}, {0, 3}, 42, 1));
    EXPECT_FALSE(weapon.Fire({1, 2}, {0, 3}, 42, 1));
    Step();

    std::vector<float> headings;
    for (const CEntity* shot : GetShots())
    {
        headings.push_back(GetHeading(*shot));
        EXPECT_NEAR(glm::length(GetVelocity(*shot)), 4.0f, 1e-4f);
        EXPECT_EQ(shot->GetComponent<CProjectileComponent>()->m_ownerId, 42U);
        EXPECT_EQ(shot->GetComponent<CProjectileComponent>()->m_hitDamage, 30.0f);
    }
    using testing::FloatNear;
    EXPECT_THAT(headings, ElementsAre(FloatNear(70, 1e-3f), FloatNear(80, 1e-3f), FloatNear(90, 1e-3f),
                                      FloatNear(100, 1e-3f), FloatNear(110, 1e-3f)));

    // The cooldown is counted in steps of 0.05 s.
    for (int step = 0; step < 11; ++step)
    {
        weapon.UpdatePrePhys(0.05f);
    }
    EXPECT_FALSE(weapon.Fire({1, 2}, {0, 3}, 42, 1));
    weapon.UpdatePrePhys(0.05f);
    EXPECT_TRUE(weapon.Fire({1, 2}, {0, 3}, 42, 1));
}

TEST_F(WeaponComponentTest, ColoursTheShotsByThePlayer)
{
    m_shot += "<CGfxAndSoundComponent/>";
    Start();
    const std::unique_ptr<CEntity> gun = Carry("Gun");
    // Players 0 to 3 have colours of their own. The numbers just outside, -1 and 4, leave the shot
    // white.
    const std::pair<int, sf::Color> players[] = {{0, sf::Color::Green},  {1, sf::Color::Red},    {2, sf::Color::Blue},
                                                 {3, sf::Color::Yellow}, {-1, sf::Color::White}, {4, sf::Color::White}};
    for (const auto& [player, colour] : players)
    {
        const std::size_t before = GetShots().size();
        // One second is more than the cooldown, so each round can fire.
        gun->GetComponent<CWeaponComponent>()->UpdatePrePhys(1.0f);
        ASSERT_TRUE(gun->GetComponent<CWeaponComponent>()->Fire({0, 0}, {1, 0}, 1, player));
        Step();
        const std::vector<CEntity*> shots = GetShots();
        ASSERT_THAT(shots, SizeIs(before + 1));
        EXPECT_EQ(shots.back()->GetComponent<CGfxAndSoundComponent>()->GetColor(), colour) << player;
    }
}

TEST_F(WeaponComponentTest, RefusesWithoutAmmunitionADirectionOrAProjectile)
{
    m_gun = "<CWeaponComponent m_projArch='Shot' m_fireDelay='0' m_initialAmmo='3'/>";
    Start();
    const std::unique_ptr<CEntity> gun = Carry("Gun");
    CWeaponComponent& weapon = *gun->GetComponent<CWeaponComponent>();
    for (int shot = 0; shot < 3; ++shot)
    {
        EXPECT_TRUE(weapon.Fire({0, 0}, {1, 0}, 1, 0)) << shot;
    }
    EXPECT_FALSE(weapon.Fire({0, 0}, {1, 0}, 1, 0));
    // Refilled, so that the next refusal is due to the zero direction and not to empty ammunition.
    weapon.OnAddToWorld();
    EXPECT_FALSE(weapon.Fire({0, 0}, {0, 0}, 1, 0));
    EXPECT_TRUE(weapon.Fire({0, 0}, {1, 0}, 1, 0));

    weapon.m_projArch = "Nothing";
    // Ten failed attempts give one report. Arming the weapon again allows one more.
    for (int step = 0; step < 10; ++step)
    {
        EXPECT_FALSE(weapon.Fire({0, 0}, {1, 0}, 1, 0));
    }
    ExpectReports({"there is no archetype named Nothing"});
    weapon.OnAddToWorld();
    EXPECT_FALSE(weapon.Fire({0, 0}, {1, 0}, 1, 0));
    ExpectReports({"there is no archetype named Nothing"});
    Step();
    // Three shots from the first load and one from the second: the refused calls have left nothing
    // behind.
    EXPECT_THAT(GetShots(), SizeIs(4));

    // Unlimited ammunition counts down, and never refuses.
    weapon.m_initialAmmo = 0;
    weapon.m_projArch = "Shot";
    for (int shot = 0; shot < 5; ++shot)
    {
        EXPECT_TRUE(weapon.Fire({0, 0}, {1, 0}, 1, 0)) << shot;
    }
}

TEST_F(WeaponComponentTest, EveryCharacterThatTouchesAWeaponOnTheFloorTakesACopy)
{
    Start();
    // The heroes stand 0.5 either side of the shotgun, within the 0.7 that the radii 0.3 and 0.4
    // add up to, and 1.0 from each other. Both therefore touch the weapon but not one another.
    const CHandle<CEntity> first = SpawnHero({-0.5f, 0, 0});
    const CHandle<CEntity> second = SpawnHero({0.5f, 0, 0});
    const CHandle<CEntity> shotgun = Spawn("Shotgun", {0, 0, 0});
    Step(2);
    EXPECT_FALSE(IsSpawned(shotgun));
    const auto pickUps = [this] {
        std::size_t count = 0;
        // The increment moves the search past the start of the last match, without which it would
        // find the same one for ever.
        for (std::size_t at = 0; (at = m_trace.find(">>> Picked up Shotgun", at)) != std::string::npos; ++at)
        {
            ++count;
        }
        return count;
    };
    EXPECT_EQ(pickUps(), 2U);
}

TEST_F(WeaponComponentTest, AShotBeyondItsBoundsIsReportedOnceAsItIsReadAndHeldToThem)
{
    struct SCase
    {
        std::string attributes;
        const char* report;
        std::size_t shots;
    };
    // A null report means that the value is accepted silently. That holds for counts of zero or
    // less, which give no shots, for a count of exactly 32, and for any finite spread. With 32
    // shots a spread of -3e38 puts the outermost 15.5 spreads from the aim, more than a float can
    // hold, and the velocities must still be finite.
    const SCase cases[] = {
        {"m_projCount='0'", nullptr, 0},
        {"m_projCount='-2147483648'", nullptr, 0},
        {"m_projCount='1000000'", "fires 1000000 projectiles in a shot, and is held to 32", 32},
        {"m_projCount='32' m_projSpread='-360'", nullptr, 32},
        {"m_projSpeed='nan'", "at nan units per second, and is held to 0", 1},
        {"m_projSpeed='-1e30'", "held to 0", 1},
        {"m_projSpread='inf' m_projCount='2'", "inf degrees apart, and is held to 0", 2},
        {"m_projSpread='370' m_projCount='2'", nullptr, 2},
        {"m_projSpread='-3e38' m_projCount='32'", nullptr, 32},
    };
    std::string entities;
    std::vector<std::string> reports;
    for (std::size_t id = 1; const SCase& each : cases)
    {
        entities += EntityXml("m_entityId='" + std::to_string(id++) + "'",
                              "<CWeaponComponent m_projArch='Shot' " + each.attributes + "/>");
        if (each.report)
        {
            reports.emplace_back(each.report);
        }
    }
    Start(entities);
    // The reports come from loading the level, before anything has fired.
    ExpectReports(reports);

    for (std::uint64_t id = 1; const SCase& each : cases)
    {
        SCOPED_TRACE(each.attributes);
        // As a character carries it.
        CEntity carried(*Find(id++));
        auto& weapon = *carried.GetComponent<CWeaponComponent>();
        weapon.OnAddToWorld();
        // Fire succeeds even when the count gives no projectiles.
        EXPECT_TRUE(weapon.Fire({0, 0}, {1, 0}, 1, 0));

        const std::size_t before = GetShots().size();
        Step();
        const std::vector<CEntity*> shots = GetShots();
        ASSERT_THAT(shots, SizeIs(before + each.shots));
        for (std::size_t i = before; i < shots.size(); ++i)
        {
            const glm::vec2 velocity = GetVelocity(*shots[i]);
            EXPECT_TRUE(std::isfinite(velocity.x) && std::isfinite(velocity.y));
        }
        // Neither copying, arming nor firing repeats what was reported at loading.
        ExpectReports({});
    }
}

TEST_F(WeaponComponentTest, ASpreadOfAnySizeFansOutAsManySpreadsFromTheAim)
{
    struct SCase
    {
        int count;
        float spread;
    };
    // With an even count the aim lies half a spread from its neighbours: 370 fans out backwards, unlike 10.
    constexpr SCase kCases[] = {{2, 370.0f}, {2, 10.0f}, {3, -725.0f}, {4, 1e9f}, {2, 3e38f}};
    m_gun = "<CWeaponComponent m_projArch='Shot' m_fireDelay='0'/>";
    Start();
    const std::unique_ptr<CEntity> gun = Carry("Gun");
    CWeaponComponent& weapon = *gun->GetComponent<CWeaponComponent>();
    for (const SCase& each : kCases)
    {
        SCOPED_TRACE(testing::Message() << each.count << " at " << each.spread);
        weapon.m_projCount = each.count;
        weapon.m_projSpread = each.spread;
        const std::size_t before = GetShots().size();
        ASSERT_TRUE(weapon.Fire({0, 0}, {1, 0}, 1, 0));
        Step();
        const std::vector<CEntity*> shots = GetShots();
        ASSERT_THAT(shots, SizeIs(before + static_cast<std::size_t>(each.count)));
        for (int i = 0; i < each.count; ++i)
        {
            // Shot i lies i - (count - 1) / 2 spreads from the aim: -0.5 and 0.5 for two shots,
            // -1, 0 and 1 for three.
            const long double steps = i - (each.count - 1) / 2.0L;
            const long double expected = std::remainder(steps * each.spread, 360.0L);
            const long double heading = GetHeading(*shots[before + static_cast<std::size_t>(i)]);
            // The difference is wrapped as well, because headings just either side of 180 degrees
            // are close although their numbers are not.
            EXPECT_NEAR(static_cast<double>(std::remainder(heading - expected, 360.0L)), 0.0, 1e-3) << i;
        }
    }
    ExpectReports({});
}

TEST_F(WeaponComponentTest, ACountThatCodeSetsBeyondTheBoundIsReportedAtTheNextShotOnly)
{
    m_gun = "<CWeaponComponent m_projArch='Shot' m_fireDelay='0'/>";
    Start();
    const std::unique_ptr<CEntity> gun = Carry("Gun");
    CWeaponComponent& weapon = *gun->GetComponent<CWeaponComponent>();
    // Set after loading, so the bound is first applied in Fire. Both shots are held to 32
    // projectiles, 64 in all, but only the first is reported.
    weapon.m_projCount = 100000;
    EXPECT_TRUE(weapon.Fire({0, 0}, {1, 0}, 1, 0));
    EXPECT_TRUE(weapon.Fire({0, 0}, {1, 0}, 1, 0));
    ExpectReports({"fires 100000 projectiles in a shot, and is held to 32"});
    Step();
    EXPECT_THAT(GetShots(), SizeIs(2 * CWeaponComponent::kMaxProjCount));
}
