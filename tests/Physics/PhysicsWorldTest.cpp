/*
 * Checks how the world syncs bodies with their entities, which bodies it keeps and what an area
 * query finds. Each test loads entities from XML and steps before it looks, since bodies enter
 * Box2D's world in a step. Results are read from entity positions, Box2D's body count and the ids
 * found.
 */
#include "Physics/PhysicsTest.h"

#include "World/Witness.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

using PhysicsWorldTest = CPhysicsTest;

TEST_F(PhysicsWorldTest, SyncsTheBodiesInTheOrderTheyEnteredTheWorldEachOnce)
{
    // Entity 3 is bound to 2, so 2's move moves it. Its still body takes that move in the same step only when it is
    // synced after 2's.
    LoadEntities(BodyEntityXml(1, "0,9,0", "", "") + BodyEntityXml(2, "0,0,0", "m_bodyType='1'", "") +
                 BodyEntityXml(3, "5,0,0", "", "", "<CBindingComponent mTarget='2'/>"));
    const auto bodyFollowsAtOnce = [] {
        GetBody(2).SetLinearVelocity({0, 10});
        const float before = GetPos(3).y;
        Step();
        // Entity 3 moves 0.5 with 2 either way, which is velocity 10 over a step of 0.05 s; only
        // its body may lag behind.
        EXPECT_EQ(GetPos(3).y, before + 0.5f);
        return GetBox2DBody(3)->GetPosition().y == GetPos(3).y;
    };
    Step();
    EXPECT_TRUE(bodyFollowsAtOnce());
    Entities().UnSpawnEntity(Entities().GetEntity(1));
    EXPECT_TRUE(bodyFollowsAtOnce());

    Find(2)->FromString(geString(EntityXml("", "<CRigidBody2DComponent m_bodyType='1'/>")));
    // The reload has put 2's body behind 3's. Were 3 now listed twice or moved to the end, it
    // would be synced after 2 and follow at once.
    CPhysicsWorld2D::GetInstance()->RegisterBody(&GetBody(3));
    CPhysicsWorld2D::GetInstance()->UnregisterBody(nullptr);
    EXPECT_FALSE(bodyFollowsAtOnce());
}

TEST_F(PhysicsWorldTest, AnEntityDestroyedInTheWorldTakesItsBodyAlong)
{
    LoadEntities(BodyEntityXml(1, "0,0,0", "m_bodyType='2'", BoxXml("1,1")) + BodyEntityXml(2, "0,3,0", "", ""));
    Step();
    ASSERT_EQ(GetBox2DWorld().GetBodyCount(), 2);

    CWorld::ResetInstance(nullptr);
    EXPECT_EQ(GetBox2DWorld().GetBodyCount(), 0);
    Step();

    LoadEntities(BodyEntityXml(3, "1,2,3", "", ""));
    Step();
    EXPECT_EQ(GetBox2DWorld().GetBodyCount(), 1);
    EXPECT_EQ(Find(3)->GetPos(), glm::vec3(1, 2, 0));
}

TEST_F(PhysicsWorldTest, AnAreaQueryAppendsTheEntityOfEachSolidFixtureWhoseMaskMeetsIt)
{
    LoadEntities(BodyEntityXml(1, "1,1,0", "", BoxXml("1,1") + BoxXml("1,1", "m_center='1,0'")) +
                 BodyEntityXml(2, "5,1,0", "", BoxXml("1,1", "m_maskBits='2'")) +
                 BodyEntityXml(3, "7,1,0", "", BoxXml("1,1", "m_isTrigger='1'")) +
                 BodyEntityXml(4, "20,20,0", "", BoxXml("1,1")));
    Step();
    const auto query = [](std::uint32_t mask) {
        // Entity 4 lies outside the area, so finding it first shows that the query appends and
        // does not clear.
        geVector<CHandle<CEntity>> found{Entities().GetEntity(4)};
        PhysGetBodiesInBox(found, 0, 0, 10, 5, mask);
        return GetIds(found);
    };
    EXPECT_THAT(query(0), ElementsAre(4));
    // Entity 1 comes once for each of its two boxes. Entity 2 has mask 2, and 1 & 2 is 0, while 3
    // & 2 lets it in below.
    EXPECT_THAT(query(1), ElementsAre(4, 1, 1));
    EXPECT_THAT(query(3), UnorderedElementsAre(4, 1, 1, 2));

    geVector<CHandle<CEntity>> none;
    PhysGetBodiesInBox(none, 30, 30, 1, 1, 0xFFFF);
    EXPECT_THAT(none, IsEmpty());
}
