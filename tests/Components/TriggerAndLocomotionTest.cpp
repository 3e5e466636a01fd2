/*
 * Checks that a trigger component leaves trigger events to the components after it, and that a
 * locomotion component loads and saves without moving its entity. A counting component defined
 * here stands last on each sensor, so its count shows whether the event got through.
 */
#include "support/WorldTest.h"

#include <Tarvel/Components/LocomotionComponent.h>
#include <Tarvel/Components/TriggerComponent.h>

namespace
{
/// Counts the trigger events that reach it after the entity's other handlers.
class CTriggerCounter : public CComponent
{
    TARVEL_HEAP_CLASS(CTriggerCounter, CComponent)

    bool OnTrigger(CTriggerEvent* /*event*/)
    {
        ++m_count;
        return true;
    }

    int m_count = 0;

protected:
    void RegisterEvents() override { RegisterHandler<&CTriggerCounter::OnTrigger>(this); }
};

/// A sensor in a ring, which a crate at the origin overlaps.
std::string SensorXml(int id, const std::string& components)
{
    return EntityXml("m_entityId='" + std::to_string(id) + "'",
                     "<CRigidBody2DComponent><m_collisionShapes><CCollisionCircle2D m_radius='1' m_isTrigger='1'/>"
                     "</m_collisionShapes></CRigidBody2DComponent>" +
                         components);
}

using TriggerAndLocomotionTest = CWorldTest;
} // namespace

// Registered so that the level XML can name the class like any other component.
TARVEL_REGISTER(CTriggerCounter) {}

TEST_F(TriggerAndLocomotionTest, TriggerEventsPassTheTriggerComponentOn)
{
    const std::string crate = EntityXml("m_entityId='3'", "<CRigidBody2DComponent m_bodyType='2'><m_collisionShapes>"
                                                          "<CCollisionCircle2D m_radius='0.5'/></m_collisionShapes>"
                                                          "</CRigidBody2DComponent>");
    // Sensor 2 has no trigger component and serves as the comparison: both counters must reach the
    // same number.
    LoadEntities(SensorXml(1, "<CTriggerComponent/><CTriggerCounter/>") + SensorXml(2, "<CTriggerCounter/>") + crate);
    Step(3);
    // The overlap lasts, yet three steps give one event and not one per step.
    EXPECT_EQ(Find(1)->GetComponent<CTriggerCounter>()->m_count, 1);
    EXPECT_EQ(Find(2)->GetComponent<CTriggerCounter>()->m_count, 1);
    CTriggerEvent event;
    // Called directly, the handler answers false, the reply that lets the event go on to the next
    // handler.
    EXPECT_FALSE(Find(1)->GetComponent<CTriggerComponent>()->OnContactPhysicsEvent(&event));
}

TEST_F(TriggerAndLocomotionTest, LocomotionIsAComponentThatMovesNothing)
{
    LoadEntities(EntityXml("m_entityId='1' mPos='1,2,3'", "<CLocomotionComponent/>"));
    Step(3);
    ASSERT_NE(Find(1)->GetComponent<CLocomotionComponent>(), nullptr);
    EXPECT_EQ(Find(1)->GetPos(), glm::vec3(1, 2, 3));
    EXPECT_THAT(*Find(1)->ToString(), testing::HasSubstr("<CLocomotionComponent/>"));
}
