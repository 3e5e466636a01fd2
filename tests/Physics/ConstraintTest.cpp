/*
 * Checks the life of physics joints through a small game-side constraint that wraps a Box2D
 * distance joint. Setting the other body makes the joint, changing a setting rebuilds it, and
 * destroying the constraint or one of its bodies removes it. CountJoints asks the Box2D world
 * itself, so a joint that is left behind or destroyed twice shows up in the numbers. The tests
 * build on the three bodies that the fixture loads, and they step once so that these are ready.
 */
#include "Physics/PhysicsTest.h"

#include <Tarvel/Physics/CollisionShapes.h>
#include <Tarvel/Physics/Constraint2D.h>

#include <box2d/b2_distance_joint.h>
#include <glm/geometric.hpp>

namespace
{
b2Body* GetBox2DBodyOf(CRigidBody2DComponent& body)
{
    return static_cast<Body*>(body.GetBody())->m_body;
}

/// A game's joint, which keeps two bodies at the distance they have when it is made.
class CDistanceConstraint : public CConstraint2D
{
public:
    CDistanceConstraint(CRigidBody2DComponent& owner, CRigidBody2DComponent& other, std::string name = {})
        : m_name(std::move(name))
    {
        // The owner must be set before SetOtherBody, which already makes the joint and so calls
        // GetJointDef, where both bodies are dereferenced. By now m_definition is constructed and
        // the virtual call reaches this class, which it would not do from the base constructor.
        m_ownerBody = &owner;
        SetOtherBody(&other);
    }

    /// Notes each definition asked for, and whether the attached constraint had a joint then.
    std::string m_log;

protected:
    b2JointDef* GetJointDef() override
    {
        const CConstraint2D* attached = GetAttachedConstraint();
        m_log += m_name + (attached && attached->GetJoint() ? " beside a joint;" : ";");
        m_definition.bodyA = GetBox2DBodyOf(*GetOwnerBody());
        m_definition.bodyB = GetBox2DBodyOf(*GetOtherBody());
        // Initialize reads the positions of both bodies, so it is skipped when one has no Box2D
        // body. The definition is returned all the same, and the refusal is left to the caller.
        if (m_definition.bodyA && m_definition.bodyB)
        {
            const b2Body& a = *m_definition.bodyA;
            // The anchors are the two body origins, and Initialize takes the length from them: (0,
            // 0) and (3, 0) give 3.
            m_definition.Initialize(m_definition.bodyA, m_definition.bodyB, a.GetPosition(),
                                    m_definition.bodyB->GetPosition());
        }
        InitializeJointDef(&m_definition);
        return &m_definition;
    }

private:
    std::string m_name;
    // A member and not a local, because GetJointDef returns its address.
    b2DistanceJointDef m_definition;
};

class ConstraintTest : public CPhysicsTest
{
protected:
    /// Dynamic bodies 1 at (0, 0) and 2 at (3, 0), and a static 3 at (0, 5).
    ConstraintTest()
    {
        LoadEntities(BodyEntityXml(1, "0,0,0", "m_bodyType='2'", BoxXml("1,1")) +
                     BodyEntityXml(2, "3,0,0", "m_bodyType='2'", BoxXml("1,1")) + BodyEntityXml(3, "0,5,0", "", ""));
        Step();
    }

    static int CountJoints() { return GetBox2DWorld().GetJointCount(); }
};
} // namespace

TEST_F(ConstraintTest, AGamesDistanceJointHoldsItsBodiesTogether)
{
    CConstraint2D plain;
    // The base class by itself brings no joint definition, so there is nothing to create and
    // nothing to report.
    plain.CreateJoint();
    EXPECT_FALSE(plain.GetJoint());

    const CDistanceConstraint joint(GetBody(1), GetBody(2));
    ASSERT_TRUE(joint.GetJoint());
    GetBody(2).SetLinearVelocity({10, 0});
    Step(20);
    EXPECT_NEAR(glm::distance(GetPos(1), GetPos(2)), 3.0f, 0.05f);
    // Body 1 was never pushed; only the joint can have pulled it past x = 2.
    EXPECT_GT(GetPos(1).x, 2.0f);
}

TEST_F(ConstraintTest, AJointThatGoesWithItsBodyIsNotDestroyedAgain)
{
    CDistanceConstraint joint(GetBody(1), GetBody(2));
    const CDistanceConstraint other(GetBody(1), GetBody(3));
    ASSERT_EQ(CountJoints(), 2);
    // Box2D destroys the joints of a body together with the body, so the constraint has to forget
    // its pointer. The joint to body 3 does not touch body 2 and stays.
    Entities().UnSpawnEntity(Entities().GetEntity(2));
    Step();
    EXPECT_FALSE(joint.GetJoint());
    EXPECT_TRUE(other.GetJoint());
    EXPECT_EQ(CountJoints(), 1);

    // With the joint gone already, the release must change nothing; the count after it is still 1.
    joint.ReleaseJoint();
    joint.CreateJoint();
    ExpectReports({"A joint needs two different bodies"});
    EXPECT_EQ(CountJoints(), 1);
}

TEST_F(ConstraintTest, ACopyHasTheSettingsAndAJointOfItsOwnOnlyWhenItMakesOne)
{
    // Copies of these would share a Box2D fixture or body with their original.
    static_assert(!std::is_copy_constructible_v<CCollisionBox2D> && !std::is_copy_assignable_v<CCollisionShape2D>);
    static_assert(!std::is_copy_constructible_v<CRigidBody2DComponent> &&
                  !std::is_copy_assignable_v<CRigidBody2DComponent>);

    {
        CDistanceConstraint joint(GetBody(1), GetBody(2));
        joint.SetCollideConnected(true);
        CDistanceConstraint copy(joint);
        EXPECT_FALSE(copy.GetJoint());
        EXPECT_TRUE(copy.GetCollideConnected());
        EXPECT_EQ(copy.GetOtherBody(), &GetBody(2));

        copy.CreateJoint();
        EXPECT_NE(copy.GetJoint(), joint.GetJoint());
        EXPECT_EQ(CountJoints(), 2);
        // The temporary makes a third joint, the assignment drops the one of the copy, and the
        // temporary then takes its own along: 3, 2, 1.
        copy = CDistanceConstraint(GetBody(2), GetBody(3));
        EXPECT_FALSE(copy.GetJoint());
        EXPECT_EQ(copy.GetOwnerBody(), &GetBody(2));
        EXPECT_EQ(CountJoints(), 1);
    }
    EXPECT_EQ(CountJoints(), 0);
}

TEST_F(ConstraintTest, ChangingASettingRebuildsTheJointAndItsAttachedOneAroundIt)
{
    CDistanceConstraint main(GetBody(1), GetBody(2), "main");
    CDistanceConstraint attached(GetBody(2), GetBody(3), "attached");
    main.SetAttachedConstraint(&attached);
    // Construction and attaching may have logged definitions already; from here on the logs hold
    // just what the setters cause.
    main.m_log.clear();
    attached.m_log.clear();

    // Neither call changes a value, so no definition may be asked for.
    main.SetCollideConnected(false);
    main.SetOtherBody(&GetBody(2));
    EXPECT_EQ(main.m_log + attached.m_log, "");

    main.SetCollideConnected(true);
    // Each joint was defined once. Had the attached joint still existed while the main one was
    // rebuilt, the log would read "main beside a joint;", so the attached one must go first and
    // come back last.
    EXPECT_EQ(main.m_log + attached.m_log, "main;attached;");
    EXPECT_TRUE(main.GetJoint()->GetCollideConnected());
    // Rebuilding the attached joint does not hand it the setting of the main one.
    EXPECT_FALSE(attached.GetJoint()->GetCollideConnected());
    EXPECT_EQ(CountJoints(), 2);

    main.SetOtherBody(&GetBody(3));
    EXPECT_EQ(main.GetJoint()->GetBodyB(), GetBox2DBody(3));
}
