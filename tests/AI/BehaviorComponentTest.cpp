/*
 * Runs behaviour graphs through whole entities: a graph file and an archetype go into the sandbox,
 * an entity is spawned from the archetype, and the world is stepped until the component's thread
 * has had its ticks. Most tests then read what SSetVar left in the component's m_variables; others
 * look at reports or at what an event listener caught. The step counts are exact, so an added or
 * dropped Step can change what a thread has done by the time of a check. Destroying an entity and
 * spawning again shows what a reused component keeps.
 */
#include "AI/GraphTest.h"

#include <Tarvel/Archetype.h>
#include <Tarvel/Components/BehaviorComponent.h>
#include <Tarvel/Layer.h>
#include <Tarvel/ResourceManager.h>
#include <Tarvel/Sound/SoundManager.h>

using testing::ElementsAre;

/// What the sample host sends from its beacon's behaviour; this program is a host of its own.
struct SBeaconEvent : SBehaviorEvent
{
    TARVEL_HEAP_CLASS(SBeaconEvent, SBehaviorEvent)

    void SetFromParamMap(const ParamMap& params) override { m_state = GetParamValue(params, "state"); }

    geString m_state;
};

TARVEL_REGISTER(SBeaconEvent) {}

class BehaviorComponentTest : public CWorldTest
{
protected:
    // Steps in one second of world time. A tree ticks once in that span, so Step(n * kSecond)
    // gives a thread n ticks.
    static constexpr int kSecond = 20;

    /// Makes the archetype "Thinker", which runs this file.
    void LoadThinker(const std::string& xml)
    {
        m_sandbox.Write("think.graphml", xml);
        WriteDatabase("Archetype", ArchetypeXml("Thinker", "<CBehaviorComponent m_behavior='think.graphml'/>"));
        LoadEntities();
    }

    // Takes one step of its own, which callers have to count: Spawn and then Step(3 * kSecond - 1)
    // make 60 steps.
    static CHandle<CEntity> Spawn()
    {
        const CHandle<CEntity> entity =
            Entities().SpawnFromArchetype(glm::vec3(0.0f), CArchetype::Find("Thinker"), false, nullptr, false);
        Step();
        return entity;
    }

    /// Each as "thread name=value".
    static std::set<std::string> Variables(const CHandle<CEntity>& entity)
    {
        // The set sorts its texts, so expectations list them in character order ("0 =" before "0
        // mood=angry"), not in the order they were set.
        std::set<std::string> found;
        for (const auto& [thread, variables] : entity->GetComponent<CBehaviorComponent>()->m_variables)
        {
            for (const auto& [name, wrapper] : variables)
            {
                found.insert((thread == IBehaviorThread::kNoThreadId ? "pool" : std::to_string(thread)) + ' ' +
                             (name + '=' + wrapper->value).c_str());
            }
        }
        return found;
    }

    /// Sets `x` again and again, and so does a pool thread with `y`.
    static std::string Busy()
    {
        // Neither loop ends, so lx and the pool hang under FirstReturn, which runs its children
        // side by side; under In the pool would wait for lx. The edge to s comes before the one to
        // r, so the pool's thread is spawned and started first.
        return GraphXml("r=FirstReturn s=SpawnThread,name:P go=StartThread p=ThreadPool,name:P lx=Loop ly=Loop "
                        "x=Event,name:SSetVar,target:x y=Event,name:SSetVar,target:y "
                        "in>s s>go in>r r>lx r>p p>ly lx>x ly>y");
    }
};

TEST_F(BehaviorComponentTest, EachEntityRunsTheSharedTreeAndKeepsItsOwnVariables)
{
    // Chained events follow each other two ticks apart: calm is set by step 61, the get comes at
    // 101, angry at 141, and at 181 c, which has no target, stores an empty name. The checks below
    // fall on steps 60, 61 and 181.
    LoadThinker(GraphXml("a=Event,name:SSetVar,target:mood,value:calm g=Event,name:SGetVar,target:mood "
                         "b=Event,name:SSetVar,target:mood,value:angry c=Event,name:SSetVar in>a a>g,! g>b,! b>c,!"));
    const CHandle<CEntity> first = Spawn();
    Step(3 * kSecond - 1);
    EXPECT_THAT(Variables(first), ElementsAre());

    m_sandbox.Write("think.graphml", "is not read again");
    const CHandle<CEntity> second = Spawn();
    EXPECT_THAT(Variables(first), ElementsAre("0 mood=calm"));
    Step(6 * kSecond);
    EXPECT_THAT(Variables(first), ElementsAre("0 =", "0 mood=angry"));
    EXPECT_THAT(Variables(second), ElementsAre("1 mood=calm"));
    EXPECT_THAT(m_trace, testing::HasSubstr("Get event"));

    // A finished thread is not started again, and its component outlives it.
    Step(20 * kSecond);
    // Emptied so that anything found after the reuse would have to be newly set.
    first->GetComponent<CBehaviorComponent>()->m_variables.clear();
    first->GetLayer()->DestroyEntity(first);
    Step();
    const CHandle<CEntity> reused = Spawn();
    Step(20 * kSecond);
    EXPECT_THAT(Variables(reused), ElementsAre());
    // Replaces a component whose thread is long gone. There is nothing to compare; the call just
    // has to come through.
    reused->FromString(*reused->ToString());
}

TEST_F(BehaviorComponentTest, AReusedEntityGetsTheEventsOfItsThreadsHoweverLongItWasPooled)
{
    LoadThinker(Busy());
    const CHandle<CEntity> entity = Spawn();
    Step(20 * kSecond);
    auto* component = entity->GetComponent<CBehaviorComponent>();
    entity->GetLayer()->DestroyEntity(entity);
    Step(60 * kSecond);
    // Cleared after the long wait, so the values checked below can come only from events received
    // since then.
    component->m_variables.clear();

    const CHandle<CEntity> reused = Spawn();
    // The test means something only if the pool hands back the same component; its thread then
    // still has the number 0.
    ASSERT_EQ(reused->GetComponent<CBehaviorComponent>(), component);
    Step(5 * kSecond);
    EXPECT_THAT(Variables(reused), ElementsAre("0 x=", "pool y="));
}

TEST_F(BehaviorComponentTest, ItsThreadsEndWithIt)
{
    LoadThinker(Busy());
    std::vector<CHandle<SThreadContext>> senders;
    CEventListener::RegisterListener([&senders](CBaseEvent* event) {
        if (const auto* set = ExactCast<SSetVar>(event))
        {
            senders.push_back(dynamic_cast<SThreadContext*>(set->m_thread)->GetHandle());
        }
    });
    const CHandle<CEntity> entity = Spawn();
    Step(20 * kSecond);
    const auto earlier = std::exchange(senders, {});
    // Each holds for an empty list, so without this a run that sent nothing would pass the last
    // check.
    ASSERT_GE(earlier.size(), 2U);

    // The text replaces the component, and the new one's thread goes on to execute the pool.
    entity->FromString(*entity->ToString());
    Step(20 * kSecond);
    EXPECT_THAT(Variables(entity), ElementsAre("1 x=", "pool y="));
    EXPECT_THAT(earlier, testing::Each(testing::Property(&CHandle<SThreadContext>::IsValid, false)));
}

TEST_F(BehaviorComponentTest, AMissingFileIsReportedOnce)
{
    LoadThinker("");
    // Removed before the first Spawn, because a tree that has been read is kept and a later
    // removal would go unnoticed.
    std::filesystem::remove(m_sandbox.GetPath("think.graphml"));
    Spawn();
    Spawn();
    Step(3 * kSecond);
    EXPECT_TRUE(CResourceManager::GetInstance()->GetBehaviorTree("think.graphml"));
    ExpectReports({"Could not read think.graphml"});
}

TEST_F(BehaviorComponentTest, OneThatNamesNoFileIsReportedWithItsEntityAndReadsNoFolder)
{
    WriteDatabase("Archetype", ArchetypeXml("Thinker", "<CBehaviorComponent/>"));
    LoadEntities();
    const CHandle<CEntity> entity = Spawn();
    Step(3 * kSecond);
    ExpectReports({"The CBehaviorComponent of entity " + std::to_string(entity->GetId()) +
                   " (archetype Thinker) names no behaviour file: its m_behavior is empty"});
}

TEST_F(BehaviorComponentTest, TheSampleBeaconIsLitForTwoSecondsInEveryEight)
{
    m_sandbox.CopySampleData();
    std::filesystem::remove(m_sandbox.GetPath("databases/ResourceSet.xml"));
    ISoundManager::InitSingleton();
    int step = 0;
    std::vector<std::string> states;
    CEventListener::RegisterListener([&](CBaseEvent* event) {
        if (const auto* beacon = ExactCast<SBeaconEvent>(event))
        {
            // Integer division gives whole seconds: steps 80 to 99 all read as 4.
            states.push_back(std::to_string(step / kSecond) + ' ' + beacon->m_state.c_str());
        }
    });
    Load();
    for (; step < 15 * kSecond; ++step)
    {
        Step();
    }
    EXPECT_THAT(states, ElementsAre("4 lit", "6 default", "12 lit", "14 default"));
}
