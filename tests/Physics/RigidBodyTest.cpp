/*
 * Follows a rigid body between its component, its entity and Box2D. The tests load entities,
 * change the component or the entity, step, and compare the sides. The first step creates the
 * body, so masses read before it are 0 and settings are held until then. In later steps, what the
 * simulation moved goes to the entity, and a position or angle that it left alone goes from the
 * entity to the body.
 */
#include "Physics/PhysicsTest.h"

#include <Tarvel/Archetype.h>

#include <numbers>

namespace
{
constexpr char kDynamic[] = "m_bodyType='2'";
constexpr char kKinematic[] = "m_bodyType='1'";

using RigidBodyTest = CPhysicsTest;

// Box2D keeps angles in radians, and the entities in degrees.
float ToDegrees(float radians)
{
    return radians * 180.0f / std::numbers::pi_v<float>;
}
} // namespace

TEST_F(RigidBodyTest, ALoadedBodyStopsAtAWallAndItsEntityFollowsIt)
{
    // The mover's box has the default density 0, so the mover only collides because it is given a mass.
    LoadEntities(BodyEntityXml(1, "0,0,0", kDynamic, BoxXml("1,1")) + BodyEntityXml(2, "5,0,0", "", BoxXml("1,10")));
    GetBody(1).SetLinearVelocity({10, 0});
    Step(30);

    // Thirty steps of 0.05 s at velocity 10 would carry the mover 15 units. It halts at 5 - 0.5 -
    // 0.5 = 4, where the half widths meet, within the small gap or overlap that Box2D allows at a
    // contact.
    EXPECT_NEAR(GetPos(1).x, 4.0f, 0.05f);
    EXPECT_NEAR(GetBody(1).GetLinearVelocity().x, 0.0f, 0.01f);
    const b2Vec2 body = GetBox2DBody(1)->GetPosition();
    EXPECT_EQ(GetPos(1), glm::vec2(body.x, body.y));
    EXPECT_EQ(GetPos(2), glm::vec2(5, 0));
}

TEST_F(RigidBodyTest, ADynamicBodyWithoutMassWeighsOneWheneverItsMassIsWorkedOut)
{
    LoadEntities(BodyEntityXml(1, "0,0,0", kDynamic, "") + BodyEntityXml(2, "3,0,0", kDynamic, BoxXml("1,1")) +
                 BodyEntityXml(3, "6,0,0", "", BoxXml("2,1", "m_density='1'")));
    Step();
    const auto& shape = GetBody(3).GetCollisionShapes()[0];
    // Without the mass from the shapes, the component tells its own mass, whatever the body weighs.
    struct SChange
    {
        std::function<void()> change;
        float bodyMass;
        float componentMass;
    };
    // Each change builds on those before it, so the order of the rows matters. The static body
    // weighs 0 despite its density; made dynamic, its 2 by 1 box gives 2. Density 0 leaves no
    // mass, which becomes 1, while density 0.5 truly gives 1. With the fixture mass off, an own
    // mass of 0 reads 0 on the component but 1 on the body, and -5 counts as 0. With it on again,
    // an own mass of 4 changes nothing.
    const SChange changes[] = {
        {[] {}, 0, 0},
        {[] { GetBody(3).SetBodyType(EBodyType2D::Dynamic); }, 2, 2},
        {[&] { shape->SetDensity(0); }, 1, 1},
        {[&] { shape->SetDensity(0.5f); }, 1, 1},
        {[] { GetBody(3).SetFixedRotation(true); }, 1, 1},
        {[] { GetBody(3).SetUseFixtureMass(false); }, 1, 0},
        {[] { GetBody(3).SetMass(3); }, 3, 3},
        {[] { GetBody(3).SetMass(-5); }, 1, 0},
        {[] { GetBody(3).SetUseFixtureMass(true); }, 1, 1},
        {[] { GetBody(3).SetMass(4); }, 1, 1},
        {[&] { shape->SetDensity(0); }, 1, 1},
        {[] { GetBody(3).SetBodyType(EBodyType2D::Static); }, 0, 0},
        {[] { GetBody(3).SetBodyType(EBodyType2D::Dynamic); }, 1, 1},
    };
    EXPECT_EQ(GetBox2DBody(1)->GetMass(), 1.0f);
    EXPECT_EQ(GetBox2DBody(2)->GetMass(), 1.0f);
    for (std::size_t i = 0; i < std::size(changes); ++i)
    {
        SCOPED_TRACE(i);
        changes[i].change();
        EXPECT_EQ(GetBox2DBody(3)->GetMass(), changes[i].bodyMass);
        EXPECT_EQ(GetBody(3).GetMass(), changes[i].componentMass);
    }
}

TEST_F(RigidBodyTest, TheFirstStepGivesTheEntityItsBodysTransformAndZeroForZ)
{
    LoadEntities(EntityXml("m_entityId='1' mPos='3,4,2' mAngle='270'", "<CRigidBody2DComponent/>"));
    EXPECT_EQ(GetBody(1).GetMass(), 0.0f);
    Step();
    EXPECT_EQ(Find(1)->GetPos(), glm::vec3(3, 4, 0));
    // The entity tells 270 degrees as -90, while the body keeps the 270 it was created with.
    EXPECT_NEAR(Find(1)->GetAngle(), -90.0f, 1e-3f);
    EXPECT_NEAR(ToDegrees(GetBox2DBody(1)->GetAngle()), 270.0f, 1e-3f);
}

TEST_F(RigidBodyTest, WhatTheSimulationMovesWinsOverTheEntityAndWhatItLeavesGoesToTheBody)
{
    LoadEntities(BodyEntityXml(1, "0,0,0", kKinematic, "") + BodyEntityXml(2, "0,5,0", "", ""));
    GetBody(1).SetLinearVelocity({10, 0});
    Step();
    Find(1)->SetPos({0, -3, 0});
    Find(1)->SetAngle(30);
    Find(2)->SetPos({1, 5, 0});
    Find(2)->SetAngle(45);
    Step();

    // Two steps of 0.5 put the kinematic body at x 1, which overrides the entity's 0 and -3. The
    // body does not turn, so the entity's 30 degrees reach it: position and angle are settled
    // separately.
    EXPECT_EQ(GetPos(1), glm::vec2(1, 0));
    EXPECT_EQ(GetBox2DBody(1)->GetPosition(), b2Vec2(1, 0));
    EXPECT_NEAR(ToDegrees(GetBox2DBody(1)->GetAngle()), 30.0f, 1e-3f);
    EXPECT_EQ(GetBox2DBody(2)->GetPosition(), b2Vec2(1, 5));
    EXPECT_NEAR(ToDegrees(GetBox2DBody(2)->GetAngle()), 45.0f, 1e-3f);
}

TEST_F(RigidBodyTest, SettingsMadeWithoutABodyWaitForTheNextOne)
{
    LoadEntities(BodyEntityXml(1, "0,0,0", kDynamic, BoxXml("1,1", "m_density='2'")));
    CRigidBody2DComponent& body = GetBody(1);
    body.SetLinearVelocity({0, 2});
    body.SetLinearDamping(0.5f);
    body.SetFixedRotation(true);
    body.ApplyLinearImpulse({0, 5}, {0, 0}, true);
    EXPECT_EQ(body.GetMass(), 0.0f);
    EXPECT_EQ(body.GetCollisionShapes()[0]->GetMass(), 0.0f);
    Step();

    EXPECT_EQ(body.GetMass(), 2.0f);
    EXPECT_EQ(body.GetCollisionShapes()[0]->GetMass(), 2.0f);
    EXPECT_EQ(GetBox2DBody(1)->GetLinearDamping(), 0.5f);
    EXPECT_TRUE(GetBox2DBody(1)->IsFixedRotation());
    // Damping divides the velocity by 1 + 0.05 * 0.5, so 2 falls to about 1.95. The impulse made
    // without a body is lost: 5 on a mass of 2 would have added 2.5, as the one below does at
    // once.
    EXPECT_LT(body.GetLinearVelocity().y, 2.0f);
    EXPECT_GT(body.GetLinearVelocity().y, 1.9f);

    body.ApplyLinearImpulse({0, 5}, {0, 0}, true);
    body.ApplyTorque(0, true);
    EXPECT_GT(body.GetLinearVelocity().y, 4.4f);
}

TEST_F(RigidBodyTest, EachEntityOfAnArchetypeGetsABodyWithShapesOfItsOwnAndANewOneWhenReused)
{
    WriteDatabase("Archetype", ArchetypeXml("Crate", "<CRigidBody2DComponent m_bodyType='2'><m_collisionShapes>" +
                                                         BoxXml("1,1", "m_density='2'") +
                                                         "</m_collisionShapes></CRigidBody2DComponent>"));
    LoadEntities();
    const auto spawn = [](float x) {
        return Entities().SpawnFromArchetype({x, 0, 0}, CArchetype::Find("Crate"), false, nullptr, false);
    };
    const CHandle<CEntity> left = spawn(0);
    const CHandle<CEntity> right = spawn(3);
    Step();
    const auto& leftShape = left->GetComponent<CRigidBody2DComponent>()->GetCollisionShapes()[0];
    EXPECT_NE(leftShape, right->GetComponent<CRigidBody2DComponent>()->GetCollisionShapes()[0]);
    EXPECT_EQ(leftShape->GetMass(), 2.0f);
    EXPECT_EQ(GetBox2DWorld().GetBodyCount(), 2);

    Entities().UnSpawnEntity(left);
    Step();
    EXPECT_EQ(GetBox2DWorld().GetBodyCount(), 1);
    const CHandle<CEntity> again = spawn(-4);
    Step();
    EXPECT_EQ(GetBox2DWorld().GetBodyCount(), 2);
    // A body left over from the entity at 0 would pull the new one away from -4.
    EXPECT_EQ(again->GetPos(), glm::vec3(-4, 0, 0));
    EXPECT_EQ(GetBox2DBody(again->GetId())->GetPosition(), b2Vec2(-4, 0));
    EXPECT_EQ(GetBox2DBody(again->GetId())->GetMass(), 2.0f);
}

TEST_F(RigidBodyTest, TellsTheInertiaOfItsShapesAboutTheCentreOfMassAndItsOwnAsSet)
{
    // A 2 by 1 box of mass 2 whose middle is 3 from the body's origin, where Box2D adds 2 * 3 * 3 to its inertia.
    LoadEntities(BodyEntityXml(1, "0,0,0", kDynamic, BoxXml("2,1", "m_center='3,0' m_density='1'")));
    Step();
    CRigidBody2DComponent& body = GetBody(1);
    // The inertia of a box is mass * (width² + height²) / 12, here 2 * 5 / 12, or about 0.833.
    constexpr float kAboutCentre = 2.0f * (2 * 2 + 1 * 1) / 12;

    EXPECT_EQ(body.GetMassCenter(), glm::vec2(3, 0));
    EXPECT_NEAR(GetBox2DBody(1)->GetInertia(), kAboutCentre + 18, 1e-4f);
    EXPECT_NEAR(body.GetInertia(), kAboutCentre, 1e-4f);

    body.SetUseFixtureMass(false);
    body.SetInertia(5);
    // An inertia of the component's own is told just as set, with no shift for the centre of mass.
    EXPECT_EQ(body.GetInertia(), 5.0f);
}
