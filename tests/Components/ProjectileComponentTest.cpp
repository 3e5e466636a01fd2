/*
 * Sends shots along the x axis and checks what they pass, what stops them and whom they hurt.
 * Spawn builds a shot at once but it enters the world at the next step, so Shoot can still set its
 * owner, damage and velocity before it first moves.
 */
#include "Components/GameplayTest.h"

#include <Tarvel/Components/ProjectileComponent.h>
#include <Tarvel/Components/RigidBody2DComponent.h>
#include <Tarvel/Components/WeaponComponent.h>

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

namespace
{
class ProjectileComponentTest : public CGameplayTest
{
protected:
    /// A shot of the hero's, from its position towards +x at 10 units a second.
    static CHandle<CEntity> Shoot(const CHandle<CEntity>& hero, const glm::vec3& from)
    {
        const CHandle<CEntity> shot = Spawn("Shot", from);
        shot->GetComponent<CProjectileComponent>()->m_ownerId = hero->GetId();
        shot->GetComponent<CProjectileComponent>()->m_hitDamage = 25.0f;
        shot->GetComponent<CRigidBody2DComponent>()->SetLinearVelocity({10, 0});
        return shot;
    }
};
} // namespace

TEST_F(ProjectileComponentTest, PassesItsShooterAndStopsAtAWall)
{
    Start();
    Spawn("Wall", {3, 0, 0});
    const CHandle<CEntity> hero = SpawnHero({1, 0, 0});
    const CHandle<CEntity> shot = Shoot(hero, {0, 0, 0});
    // At 10 units a second a shot moves 0.5 in a step. Four steps take it past the shooter at x =
    // 1, and four more would take it through the wall at 3.
    Step(4);
    EXPECT_TRUE(IsSpawned(shot));
    EXPECT_GT(shot->GetPos().x, 1.5f);
    Step(4);
    EXPECT_FALSE(IsSpawned(shot));
    EXPECT_THAT(TakeEvents(), IsEmpty());
}

TEST_F(ProjectileComponentTest, HurtsAnotherCharacterOnceAndPassesEverythingElse)
{
    Start();
    const CHandle<CEntity> shooter = SpawnHero({-5, 5, 0});
    SpawnHero({3, 0, 0});
    const CHandle<CEntity> crate = Spawn("Crate", {1.5f, 0, 0});
    const CHandle<CEntity> weapon = Spawn("Shotgun", {0.6f, 0, 0});
    const CHandle<CEntity> shot = Shoot(shooter, {0, 0, 0});
    // This shot flies the other way, through the crate, the weapon and the first shot, and has to
    // survive them all. The first shot meets the same three before it reaches the hero at x = 3.
    const CHandle<CEntity> crossing = Shoot(shooter, {2.2f, 0, 0});
    crossing->GetComponent<CRigidBody2DComponent>()->SetLinearVelocity({-10, 0});
    Step(10);
    EXPECT_FALSE(IsSpawned(shot));
    EXPECT_TRUE(IsSpawned(crossing));
    EXPECT_TRUE(IsSpawned(crate));
    EXPECT_TRUE(IsSpawned(weapon));
    EXPECT_THAT(TakeEvents(), ElementsAre("CDamageEvent 25.000000"));
    EXPECT_EQ(crate->GetPos(), glm::vec3(1.5f, 0, 0));
}
