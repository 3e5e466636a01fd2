/*
 * Lets movers run into walls and sensors and checks which events reach the two entities, in what
 * order, and what a handler may do during the step. Listen registers handlers that write contacts
 * and trigger events to m_log and collision questions to m_questions, and the tests compare these
 * texts. A test usually steps once, then listens, then gives the mover a speed, so that the log
 * begins with the contact under test. The last tests call back into the physics from a handler,
 * while Box2D is in the middle of its step.
 */
#include "Physics/PhysicsTest.h"

#include <Tarvel/Components/TriggerComponent.h>
#include <Tarvel/Physics/ContactPhysicsEvent.h>

#include <set>

using testing::AnyOf;
using testing::ElementsAre;
using testing::IsEmpty;

namespace
{
constexpr char kDynamic[] = "m_bodyType='2'";

std::string Name(const CHandle<CEntity>& entity)
{
    // An event can carry a handle that is no longer valid; it gets a name of its own instead of
    // being dereferenced.
    return entity.IsValid() ? std::to_string(entity->GetId()) : "nobody";
}

std::string Position(float x, float y)
{
    return std::to_string(x) + ',' + std::to_string(y) + ",0";
}

/// A mover at (-3, y) and a wall at (0, y), which it reaches in the fifth step at a speed of 10.
std::string MoverAndWallXml(int moverId, int wallId, float y, const std::string& wallShape = BoxXml("1,4"))
{
    return BodyEntityXml(moverId, Position(-3, y), kDynamic, BoxXml("1,1")) +
           BodyEntityXml(wallId, Position(0, y), "", wallShape);
}

class ContactEventTest : public CPhysicsTest
{
protected:
    /// Notes the physics events that reach the entity from now on. It refuses to collide when asked, if told to.
    void Listen(std::uint64_t id, bool refuses = false)
    {
        CEntity& entity = *Find(id);
        entity.RegisterForEvent(nullptr, CContactPhysicsEvent::GetStaticTypeId(), [this, id](CBaseEvent* event) {
            auto& contact = *static_cast<CContactPhysicsEvent*>(event);
            // Compares the receiver with entity A of the contact itself, so the log tells on which
            // side each listener was.
            const bool isA = Name(contact.m_contact->entityA) == std::to_string(id);
            m_log.push_back(std::to_string(id) + (contact.m_phase == kPhaseBegin ? " touches " : " leaves ") +
                            Name(contact.m_other) + (isA ? " as A" : " as B"));
            // What one side's handler does to the event must not reach the other side.
            contact.m_phase = 7;
            contact.m_other = {};
            return true;
        });
        entity.RegisterForEvent(nullptr, CTriggerEvent::GetStaticTypeId(), [this, id](CBaseEvent* event) {
            auto& trigger = *static_cast<CTriggerEvent*>(event);
            // Logs the trigger, the other entity and the receiver, so an event delivered to the
            // wrong side shows after "at".
            m_log.push_back(Name(trigger.m_trigger) +
                            (trigger.m_phase == kPhaseBegin ? " is entered by " : " is left by ") +
                            Name(trigger.m_other) + " at " + std::to_string(id));
            return true;
        });
        entity.RegisterForEvent(nullptr, CShouldCollideEvent::GetStaticTypeId(),
                                [this, id, refuses](CBaseEvent* event) {
                                    auto& question = *static_cast<CShouldCollideEvent*>(event);
                                    m_questions.push_back(std::to_string(id) + " about " + Name(question.m_other));
                                    // Only ever turns a yes into a no, so a refusal made before
                                    // this handler is kept.
                                    question.m_shouldCollide = question.m_shouldCollide && !refuses;
                                    return true;
                                });
    }

    std::vector<std::string> m_log;
    std::vector<std::string> m_questions;
};
} // namespace

TEST_F(ContactEventTest, BothSolidBodiesHearOfTheirContactFixtureAFirst)
{
    LoadEntities(MoverAndWallXml(1, 2, 0));
    Step();
    Listen(1);
    Listen(2);
    GetBody(1).SetLinearVelocity({10, 0});
    Step(6);
    // Pulls the mover back off the wall, which ends the contact and brings the second pair of
    // events.
    GetBody(1).SetLinearVelocity({-10, 0});
    Step(3);

    // Which of the two becomes fixture A is up to Box2D, so both orders pass. In either one, A
    // hears first, of the touch and of the leaving.
    EXPECT_THAT(m_log,
                AnyOf(ElementsAre("1 touches 2 as A", "2 touches 1 as B", "1 leaves 2 as A", "2 leaves 1 as B"),
                      ElementsAre("2 touches 1 as A", "1 touches 2 as B", "2 leaves 1 as A", "1 leaves 2 as B")));
    // Each side is asked once for the whole contact, not again in every step that it lasts.
    EXPECT_THAT(m_questions, AnyOf(ElementsAre("1 about 2", "2 about 1"), ElementsAre("2 about 1", "1 about 2")));
}

TEST_F(ContactEventTest, ASensorHearsWhoEntersAndLeavesItWhileTheOtherSideHearsNothing)
{
    // The trigger component declines the events, so that the test's handlers still get them.
    LoadEntities(MoverAndWallXml(1, 2, 0, BoxXml("2,2", "m_isTrigger='1'")));
    Find(2)->AddComponent<CTriggerComponent>();
    Step();
    Listen(1);
    Listen(2);
    GetBody(1).SetLinearVelocity({10, 0});
    Step(12);

    // The mover is beyond the sensor at x = 0, so it passed through without being stopped.
    EXPECT_GT(GetPos(1).x, 2.0f);
    EXPECT_THAT(m_log, ElementsAre("2 is entered by 1 at 2", "2 is left by 1 at 2"));
    // A sensor stops nobody, so neither side is asked whether to collide.
    EXPECT_THAT(m_questions, IsEmpty());
}

TEST_F(ContactEventTest, EitherSideCanRefuseACollisionWhichTheFilterBitsDoNotDecide)
{
    struct SCase
    {
        std::set<int> refusers;
        std::string wallShape;
        bool stops;
    };
    // By the default filter of Box2D the mask of 0 in the second row would let the mover through.
    // It is stopped all the same, because here the answers of the entities decide.
    const SCase cases[] = {
        {{}, BoxXml("1,4"), true},
        {{}, BoxXml("1,4", "m_categoryBits='2' m_maskBits='0' m_groupIndex='-1'"), true},
        {{1}, BoxXml("1,4"), false},
        {{2}, BoxXml("1,4"), false},
        {{1, 2}, BoxXml("1,4"), false},
    };
    std::string entities;
    for (int row = 0; row < static_cast<int>(std::size(cases)); ++row)
    {
        // Row 4, for example, has mover 41 and wall 42 at y = 40. The rows lie 10 apart so that no
        // mover meets the wall of another row.
        entities += MoverAndWallXml(10 * row + 1, 10 * row + 2, 10.0f * static_cast<float>(row), cases[row].wallShape);
    }
    LoadEntities(entities);
    Step();
    for (int row = 0; row < static_cast<int>(std::size(cases)); ++row)
    {
        for (const int side : {1, 2})
        {
            Listen(10 * row + side, cases[row].refusers.contains(side));
        }
        GetBody(10 * row + 1).SetLinearVelocity({10, 0});
    }
    Step(10);

    for (int row = 0; row < static_cast<int>(std::size(cases)); ++row)
    {
        SCOPED_TRACE(row);
        // A mover that still has a negative x was held on the near side of its wall; the others
        // went past its center.
        EXPECT_EQ(GetPos(10 * row + 1).x < 0.0f, cases[row].stops);
    }
    // Where both refuse, the second is never asked.
    const auto asked = [&](const std::string& question) { return std::ranges::count(m_questions, question); };
    // Entities 41 and 42 both refuse. The first no settles it, so exactly one of the two questions
    // was asked, and which one depends on who is fixture A.
    EXPECT_NE(asked("41 about 42") > 0, asked("42 about 41") > 0);
}

TEST_F(ContactEventTest, ABodyThatLeavesTheWorldInsideASensorSendsNoExitEvent)
{
    LoadEntities(MoverAndWallXml(1, 2, 0, BoxXml("4,4", "m_isTrigger='1'")));
    Step();
    Listen(2);
    GetBody(1).SetLinearVelocity({10, 0});
    Step(5);
    // Stopping the mover keeps it inside the sensor, so the removal and not a way out ends the
    // contact.
    GetBody(1).SetLinearVelocity({0, 0});
    Entities().UnSpawnEntity(Entities().GetEntity(1));
    Step(3);

    EXPECT_THAT(m_log, ElementsAre("2 is entered by 1 at 2"));
    // The contact itself is gone, so the missing exit event does not come from a contact that
    // still lasts.
    EXPECT_THAT(GetBox2DBody(2)->GetContactList(), testing::IsNull());
}

TEST_F(ContactEventTest, AHandlerCanReleaseAWholeBodyButNoFixtureAloneNorSyncABodyDuringTheStep)
{
    LoadEntities(MoverAndWallXml(1, 2, 0));
    Step();
    CCollisionShape2D& shape = *GetBody(1).GetCollisionShapes().at(0);
    const auto fixtureCount = [] {
        int count = 0;
        for (const b2Fixture* fixture = GetBox2DBody(1)->GetFixtureList(); fixture; fixture = fixture->GetNext())
        {
            ++count;
        }
        return count;
    };
    int contacts = 0;
    Find(1)->RegisterForEvent(nullptr, CContactPhysicsEvent::GetStaticTypeId(), [&](CBaseEvent* /*event*/) {
        // Only the first contact makes the attempts, so each refusal is reported once however many
        // contacts follow.
        if (contacts++ == 0)
        {
            shape.ReleaseFixture();
            Find(1)->SetPos({-9, 0, 0});
            GetBody(1).ApplyWorldTransform();
            // Unlike the two attempts before it, this is accepted during the step and causes no
            // report.
            GetBody(2).ReleaseBody();
        }
        return true;
    });
    GetBody(1).SetLinearVelocity({10, 0});
    Step(5);

    ASSERT_GT(contacts, 0);
    // Both refusals come in the order of the calls: first the fixture, then the transform.
    ExpectReports({"Can't release a fixture during the physics step",
                   "Can't sync a body with its entity during the physics step"});
    EXPECT_FALSE(GetBox2DBody(2));
    EXPECT_EQ(GetBox2DWorld().GetBodyCount(), 1) << "the released body went at the end of the step";
    // Creating a fixture for a shape that has one adds no second; had the refused release cleared
    // the shape's pointer, the count would now be 2.
    shape.CreateFixture();
    EXPECT_EQ(fixtureCount(), 1) << "the fixture that stayed is still the shape's";
    // Between steps the same release goes through, and the shape can make a new fixture
    // afterwards.
    shape.ReleaseFixture();
    EXPECT_EQ(fixtureCount(), 0);
    shape.CreateFixture();
    EXPECT_EQ(fixtureCount(), 1);
}

TEST_F(ContactEventTest, AStepFromAContactHandlerIsRefusedAndTheOuterStepGoesOn)
{
    LoadEntities(MoverAndWallXml(1, 2, 0));
    Step();
    int contacts = 0;
    Find(1)->RegisterForEvent(nullptr, CContactPhysicsEvent::GetStaticTypeId(), [&](CBaseEvent* /*event*/) {
        ++contacts;
        // Box2D is still inside its own step here, so a nested one would change the world beneath
        // it.
        CPhysicsWorld2D::GetInstance()->Step(1.0f / 60.0f);
        return true;
    });
    GetBody(1).SetLinearVelocity({10, 0});
    Step(5);

    // One contact event also shows that the refused step did not raise contacts of its own.
    ASSERT_EQ(contacts, 1);
    ExpectReports({"Can't step the physics world during the physics step"});
    EXPECT_GT(Find(1)->GetPos().x, -3.0f) << "the outer step still moved the body and synced it";
}
