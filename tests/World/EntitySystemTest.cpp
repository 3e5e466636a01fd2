/*
 * Checks how entities enter a level, spawn, update, leave and come back from the pool. Spawns and
 * unspawns are queued and take effect in Step, so the tests look both at what changes at once,
 * such as layers and lookup by id, and at what waits for the step, such as hooks and the end of
 * handles. CWitnessComponent notes each hook it gets, and the tests compare these notes as text,
 * so the order of hooks is part of what they fix.
 */
#include "Witness.h"

#include <Tarvel/Archetype.h>
#include <Tarvel/Components/GfxAndSoundComponent.h>
#include <Tarvel/History.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

namespace
{
class EntitySystemTest : public CWorldTest
{
protected:
    EntitySystemTest()
    {
        // Crate notes its hooks under the name c. Barrel has no components, so it leaves no notes
        // and serves where only handles, layers or the pool matter.
        WriteDatabase("Archetype", ArchetypeXml("Crate", "<CWitnessComponent m_name='c'/><CGfxAndSoundComponent/>") +
                                       ArchetypeXml("Barrel", ""));
    }

    static CLayer& Layer() { return *World().GetLayerByName("main_LD"); }

    // Spawns mirrored at 1,2,3, which later checks rely on. Without a layer the entity goes to the
    // runtime layer.
    static CHandle<CEntity> Spawn(const char* archetype, CLayer* layer = nullptr, bool withHistory = false)
    {
        return Entities().SpawnFromArchetype({1, 2, 3}, CArchetype::Find(archetype), true, layer, withHistory);
    }

    /// A crate that the caller owns, entered and with its spawn queued.
    static std::unique_ptr<CEntity> EnterOutsideAnyLayer()
    {
        auto entity = std::make_unique<CEntity>(CArchetype::Find("Crate")->GetEntity());
        entity->SetArchetype(CArchetype::Find("Crate"));
        // The template's id came along with the copy, so a new one is needed before SpawnEntity
        // enters the entity under it.
        entity->RegenerateId();
        Entities().SpawnEntity(entity.get());
        return entity;
    }

    // Throws away the notes taken before the step, so that just those of the step are returned.
    static std::string NotesOfAStep()
    {
        CWitnessComponent::TakeNotes();
        Step();
        return CWitnessComponent::TakeNotes();
    }
};
} // namespace

TEST_F(EntitySystemTest, AStepRunsTheWorldsTasksThenItsOwnThenBothPasses)
{
    LoadEntities();
    const CHandle<CEntity> crate = Spawn("Crate");
    // The entity is found by its id as soon as it is spawned, while its hooks wait for the step.
    EXPECT_EQ(Find(crate->GetId()), crate.Get());
    EXPECT_EQ(CWitnessComponent::TakeNotes(), "");

    const auto note = [](const char* text) { return [text] { CWitnessComponent::Note(text); }; };
    // A task pushed by a running task goes to the end of the queue and still runs in the same
    // step. So the first task, which pushes 4, runs before 3 but its note comes after it. The
    // world's tasks below work the same way with 1 and 2.
    Entities().PushTask([&] { Entities().PushTask(note("4")); });
    Entities().PushTask(note("3"));
    World().PostWorldUpdateTask([&] { World().PostWorldUpdateTask(note("2")); });
    World().PostWorldUpdateTask(note("1"));
    EXPECT_EQ(NotesOfAStep(),
              "1 2 c.OnSpawn c.OnAddToWorld c.OnFinalize c.RegisterEvents c.RegisterUpdaters 3 4 c.Pre c.Post");
}

TEST_F(EntitySystemTest, EntitiesThatAnUpdaterSpawnsWaitForTheNextStep)
{
    LoadEntities(EntityXml("m_entityId='1'", "<CWitnessComponent m_name='a'/>"));
    Step();
    // Set after the first step, so that it is called from the passes and not from the spawn hooks.
    Find(1)->GetComponent<CWitnessComponent>()->m_onCall = [](std::string_view) {
        // Enough to make the index grow under the pass.
        for (int i = 0; i < 50; ++i)
        {
            Spawn("Crate");
        }
    };
    EXPECT_EQ(NotesOfAStep(), "a.Pre a.Post");

    // Without this the next step would spawn still more crates. The spawns queued by the passes
    // now run, ahead of that step's own passes.
    Find(1)->GetComponent<CWitnessComponent>()->m_onCall = {};
    EXPECT_THAT(NotesOfAStep(), testing::AllOf(testing::StartsWith("c.OnSpawn"), HasSubstr("c.Pre")));
}

TEST_F(EntitySystemTest, OnlyTheFirstUnspawnOfAnEntityCompletes)
{
    LoadEntities();
    const CHandle<CEntity> crate = Spawn("Crate");
    const std::uint64_t id = crate->GetId();
    Step();
    // The callback runs when the entity is already gone, so the handle it looks at is invalid by
    // then. Of the two further calls, one repeats the entity and one has an empty handle; neither
    // callback may run.
    Entities().UnSpawnEntity(crate, [&] { CWitnessComponent::Note(crate.IsValid() ? "alive" : "gone"); });
    Entities().UnSpawnEntity(crate, [] { CWitnessComponent::Note("again"); });
    Entities().UnSpawnEntity({}, [] { CWitnessComponent::Note("nobody"); });
    EXPECT_TRUE(crate.IsValid());

    EXPECT_EQ(NotesOfAStep(), "c.OnUnSpawn c.OnRemoveFormWorld c.OnShutDown gone");
    EXPECT_FALSE(Find(id));
}

TEST_F(EntitySystemTest, EntitiesDestroyedTogetherLeaveTheirLayersAtOnceAndNeverReachThePool)
{
    std::string entities;
    for (const char* id : {"1", "2", "3", "4", "5"})
    {
        entities +=
            EntityXml(std::string("m_entityId='") + id + "'", std::string("<CWitnessComponent m_name='e") + id + "'/>");
    }
    LoadEntities(entities);
    const CHandle<CEntity> barrel = Spawn("Barrel");
    Step();
    const CHandle<CEntity> second = Entities().GetEntity(2);
    // The list holds an empty handle and names the second entity twice; neither may add a note or
    // stop the rest. The barrel is in the runtime layer, so entities of different layers can go in
    // one call.
    Entities().DestroyEntities({Entities().GetEntity(4), second, barrel, {}, second});
    EXPECT_THAT(GetIds(Layer()), ElementsAre(1, 3, 5)) << "out of the next save at once";
    EXPECT_THAT(GetIds(*World().GetRuntimeLayer()), IsEmpty());
    EXPECT_TRUE(second.IsValid());

    const std::string notes = NotesOfAStep();
    // The closing e is the start of the next entity's note, which shows that nothing comes between
    // the shutdowns and the passes.
    EXPECT_THAT(notes, testing::StartsWith("e4.OnUnSpawn e4.OnRemoveFormWorld e4.OnShutDown e2.OnUnSpawn "
                                           "e2.OnRemoveFormWorld e2.OnShutDown e"))
        << "once each, in the order given";
    EXPECT_THAT(notes, testing::AllOf(HasSubstr("e5.Post"), testing::Not(HasSubstr("e2.Pre"))));
    EXPECT_FALSE(Find(2));
    EXPECT_FALSE(barrel.IsValid());
    EXPECT_THAT(GetIds(Layer()), ElementsAre(1, 3, 5));

    bool reclaimed = false;
    // A spawn that takes an entity from the pool sends a CReclaimEvent, so its absence shows that
    // the barrel was not pooled.
    CEventListener::RegisterListener(
        [&](CBaseEvent* event) { reclaimed = reclaimed || ExactCast<CReclaimEvent>(event) != nullptr; });
    Spawn("Barrel");
    EXPECT_FALSE(reclaimed) << "the barrel was destroyed, not pooled";
}

TEST_F(EntitySystemTest, ThePassesRunTheEntitiesInTheOrderTheyEnteredWhileOthersLeave)
{
    constexpr int kEntities = 40;
    std::string entities;
    for (int id = 1; id <= kEntities; ++id)
    {
        entities += EntityXml("m_entityId='" + std::to_string(id) + "'",
                              "<CWitnessComponent m_name='e" + std::to_string(id) + "'/>");
    }
    LoadEntities(entities);
    Step();
    // Three in four leave, which leaves more holes than entities in the passes' list.
    geVector<CHandle<CEntity>> leaving;
    std::string staying;
    for (int id = 1; id <= kEntities; ++id)
    {
        if (id % 4 != 0)
        {
            leaving.push_back(Entities().GetEntity(static_cast<std::uint64_t>(id)));
        }
        else
        {
            // Entities 4, 8 and so on up to 40 stay, 10 against 30 holes.
            staying.append("e").append(std::to_string(id)).append(".Pre ");
        }
    }
    // The entities leave in the step after this call, so the notes are taken from the one after
    // that, when the list has holes.
    Entities().DestroyEntities(leaving);
    Step();

    std::istringstream notes(NotesOfAStep());
    std::string pre;
    for (std::string note; notes >> note;)
    {
        pre += note.ends_with(".Pre") ? note + ' ' : "";
    }
    EXPECT_EQ(pre, staying);
}

TEST_F(EntitySystemTest, APooledEntityLeavesItsLayerAndComesBackWithOneSetOfHandlers)
{
    LoadEntities();
    const CHandle<CEntity> first = Spawn("Crate", &Layer());
    // The handle becomes invalid when the entity leaves, so a plain pointer is kept to recognise
    // the object. The pool keeps the object alive, which is why it can still be read after the
    // step.
    CEntity* const object = first.Get();
    const std::uint64_t firstId = first->GetId();
    first->SetPos({9, 9, 9});
    first->SetAngle(45.0f);
    Layer().DestroyEntity(first);
    Step();
    EXPECT_THAT(GetIds(Layer()), IsEmpty());
    EXPECT_FALSE(object->GetComponent<CWitnessComponent>()->GetEntity().IsValid());

    std::vector<CEntity*> templates;
    CEventListener::RegisterListener([&](CBaseEvent* event) {
        if (const auto* reclaim = ExactCast<CReclaimEvent>(event))
        {
            templates.push_back(reclaim->m_template);
        }
    });
    // The pool is searched by archetype: a barrel must not get the object that was a crate, and
    // the crate after it must.
    EXPECT_NE(Spawn("Barrel").Get(), object);
    const CHandle<CEntity> second = Spawn("Crate");
    ASSERT_EQ(second.Get(), object);
    EXPECT_THAT(templates, ElementsAre(&CArchetype::Find("Crate")->GetEntity()));
    EXPECT_FALSE(first.IsValid());
    // The reused object counts as a new entity: it has a new id, the old handle stays invalid, and
    // it goes to the runtime layer and not to the layer it left.
    EXPECT_NE(second->GetId(), firstId);
    EXPECT_EQ(second->GetPos(), glm::vec3(1, 2, 3));
    // The spawn sets the position but no angle, so the 45 from before the pooling is still there.
    EXPECT_EQ(second->GetAngle(), 45.0f);
    EXPECT_EQ(second->GetLayer(), World().GetRuntimeLayer());
    EXPECT_THAT(GetIds(Layer()), IsEmpty());

    Step();
    CWitnessComponent::TakeNotes();
    CUseEvent use;
    second->SendEvent(&use);
    // One note for the event and one for each pass show that the handlers of the first life were
    // removed; otherwise they would come twice.
    EXPECT_EQ(CWitnessComponent::TakeNotes(), "c.OnUse");
    EXPECT_EQ(NotesOfAStep(), "c.Pre c.Post");
    // The pool held one crate and that is in use, so this spawn must make another object.
    EXPECT_NE(Spawn("Crate").Get(), object);
}

TEST_F(EntitySystemTest, ALayerClearedOneEntityAtATimeInAnyOrderKeepsTheRestInOrderAndPoolsEachThatLeft)
{
    LoadEntities();
    constexpr std::size_t kCrates = 300;
    std::vector<CHandle<CEntity>> crates;
    for (std::size_t i = 0; i < kCrates; ++i)
    {
        crates.push_back(Spawn("Crate", &Layer()));
    }
    Step();
    // Three stay: one in the middle of the layer and both of its ends.
    std::vector<CHandle<CEntity>> leaving(crates.begin() + 1, crates.end() - 1);
    // leaving starts at the second crate, so its element 150 is crate 151. With this one and both
    // ends kept, 297 of the 300 leave.
    const CHandle<CEntity> staying = leaving[kCrates / 2];
    leaving.erase(leaving.begin() + kCrates / 2);
    std::ranges::shuffle(leaving, std::mt19937(3));
    std::set<CEntity*> left;
    for (const CHandle<CEntity>& crate : leaving)
    {
        left.insert(crate.Get());
        Layer().DestroyEntity(crate);
    }
    Step();
    EXPECT_THAT(GetIds(Layer()), ElementsAre(crates.front()->GetId(), staying->GetId(), crates.back()->GetId()));

    std::set<CEntity*> reused;
    for (std::size_t i = 0; i < left.size(); ++i)
    {
        reused.insert(Spawn("Crate").Get());
    }
    // Equal sets mean that none was lost and none handed out twice, as a repeated object would
    // make reused smaller.
    EXPECT_EQ(reused, left) << "each that left went to the pool";
}

TEST_F(EntitySystemTest, AnEntityOutsideAnyLayerStaysWithItsOwnerAndMayBeDestroyedAtAnyTime)
{
    LoadEntities();
    const auto enter = &EntitySystemTest::EnterOutsideAnyLayer;
    // The owner returned by enter is a temporary, so the entity is destroyed at the end of this
    // line with its spawn still queued.
    const std::uint64_t neverSpawned = enter()->GetId();
    const auto unspawned = enter();
    // Enough that some come after the destroyer in the pass, whatever its order.
    constexpr int kDestroyedInAPass = 16;
    std::vector<std::unique_ptr<CEntity>> destroyedInAPass;
    std::generate_n(std::back_inserter(destroyedInAPass), kDestroyedInAPass, enter);
    const auto destroyer = enter();
    // The spawn and the unspawn of this entity are both queued and run in the same step.
    Entities().UnSpawnEntity(unspawned->GetHandle());
    destroyer->GetComponent<CWitnessComponent>()->m_onCall = [&](std::string_view call) {
        if (call == "Pre")
        {
            destroyedInAPass.clear();
        }
    };
    Step();

    EXPECT_FALSE(Find(neverSpawned));
    // Only the destroyer is left to update, as the others were destroyed or unspawned.
    EXPECT_EQ(NotesOfAStep(), "c.Pre c.Post");
    // The unspawned entity still has its owner, so its address can't have been reused, and a
    // different pointer shows that it was not pooled.
    EXPECT_NE(Spawn("Crate").Get(), unspawned.get());
}

// The queue reads ahead the entities of the unspawns to come; those destroyed by an earlier one must be read as gone.
TEST_F(EntitySystemTest, UnspawnsQueuedBehindOneThatDestroysTheirEntitiesDoNothing)
{
    LoadEntities();
    constexpr int kQueued = 40;
    std::vector<std::unique_ptr<CEntity>> entities;
    std::generate_n(std::back_inserter(entities), kQueued, &EntitySystemTest::EnterOutsideAnyLayer);
    Step();
    entities.front()->GetComponent<CWitnessComponent>()->m_onCall = [&](std::string_view call) {
        if (call == "OnUnSpawn")
        {
            // Destroys 39 of the 40 from inside the first one's unspawn. The first must stay, as
            // its hook is running.
            entities.resize(1);
        }
    };
    std::vector<CHandle<CEntity>> handles;
    int completed = 0;
    for (const std::unique_ptr<CEntity>& entity : entities)
    {
        handles.push_back(entity->GetHandle());
        Entities().UnSpawnEntity(handles.back(), [&] { ++completed; });
    }
    Step();

    EXPECT_EQ(completed, 1);
    EXPECT_EQ(entities.size(), 1U);
    // The first entity still exists, yet its handle is invalid too: an unspawn ends the handles
    // even where the owner keeps the object.
    EXPECT_TRUE(std::ranges::none_of(handles, &CHandle<CEntity>::IsValid));
    EXPECT_FALSE(Entities().IsInLevel(*entities.front()));
}

TEST_F(EntitySystemTest, ADuplicateIdIsReportedAndStaysWithTheFirstEntityUntilThatLeaves)
{
    // The id is the largest that 64 bits hold, so reading and reporting it must be unsigned.
    LoadEntities(EntityXml("m_entityId='18446744073709551615'", "<CWitnessComponent m_name='a'/>"));
    CEntity* first = Find(UINT64_MAX);
    // With false the copy keeps its id, which clashes with the first; with true, further down, it
    // gets a new one.
    CEntity* copy = Layer().AddEntityCopy(*first, false);
    ExpectReports({"Error: Duplicate entity id: 18446744073709551615!"});
    EXPECT_EQ(Find(UINT64_MAX), first);
    Step();

    // The copy spawns, but isn't entered: it is neither found nor updated, and its leaving leaves the first's entry.
    Entities().UnSpawnEntity(copy->GetHandle(), {});
    Step();
    EXPECT_EQ(Find(UINT64_MAX), first);
    // The copy has the name a as well, so a copy in the passes would make these notes appear
    // twice.
    EXPECT_EQ(NotesOfAStep(), "a.Pre a.Post");

    const CEntity* renumbered = Layer().AddEntityCopy(*first, true);
    EXPECT_EQ(Find(renumbered->GetId()), renumbered);
    Entities().UnSpawnEntity(first->GetHandle(), {});
    Step();
    EXPECT_FALSE(Find(UINT64_MAX));
}

TEST_F(EntitySystemTest, SpawningNeedsALayerAndAnArchetype)
{
    CArchetype archetype;
    // No level is loaded yet, so there is no runtime layer to fall back on. The archetype is a
    // real one, which leaves the layer as the only thing that can fail.
    EXPECT_FALSE(Entities().SpawnFromArchetype({}, &archetype, false, nullptr, false).IsValid());
    Step();
    LoadEntities();
    EXPECT_FALSE(Spawn("Gone").IsValid());
    ExpectReports({"Error: No spawn layer named specified!", "No archetype"});
}

TEST_F(EntitySystemTest, UndoAndRedoBringTheSameEntityBackWithOrWithoutStepsBetween)
{
    LoadEntities();
    CHistory& history = *CHistory::GetInstance();
    const std::uint64_t id = Spawn("Crate", &Layer(), true)->GetId();
    EXPECT_EQ(std::string(history.GetOperation(1).name), "Add Crate(" + std::to_string(id) + ')');

    // With 0 no step runs between undo and redo, so spawns and unspawns of the same id pile up in
    // the queue.
    for (const int steps : {1, 0, 0, 1, 0})
    {
        history.Undo();
        Step(steps);
        EXPECT_THAT(GetIds(Layer()), IsEmpty());
        history.Redo();
        Step(steps);
        EXPECT_THAT(GetIds(Layer()), ElementsAre(id));
    }
    Step();

    ASSERT_EQ(Find(id), Layer().GetEntities().front().get());
    EXPECT_EQ(Find(id)->GetPos(), glm::vec3(1, 2, 3));
    EXPECT_EQ(Find(id)->GetArchetypeName(), "Crate");
    EXPECT_TRUE(Find(id)->GetComponent<CGfxAndSoundComponent>()->IsMirrored());
    // Single notes show that the entities of earlier rounds are gone and that the last one is
    // entered once.
    EXPECT_EQ(NotesOfAStep(), "c.Pre c.Post");
}

TEST_F(EntitySystemTest, ARectangleHoldsItsLowerEdgesAndNotItsUpperOnes)
{
    // These coefficients put a position on the screen at 10x and 10y - 10z, so entity 4 is at 10
    // and 14.99, inside the rectangle from 10 to 20, while 2 and 3 lie on its upper edges.
    m_sandbox.Write("world/level0/layer_list.xml", "<CWorld mXGridIsoCoefs='10,0,0' mYGridIsoCoefs='0,10,-10'/>");
    Load();
    for (const char* attributes : {"m_entityId='1' mPos='1,1,0'", "m_entityId='2' mPos='2,1,0'",
                                   "m_entityId='3' mPos='1,2,0'", "m_entityId='4' mPos='1,1.5,0.001'"})
    {
        auto entity = std::make_unique<CEntity>();
        entity->FromString(EntityXml(attributes).c_str());
        World().GetRuntimeLayer()->AddEntity(std::move(entity));
    }

    EXPECT_THAT(GetIds(Entities().GetEntitiesInScreenRect({10, 10}, {10, 10})), UnorderedElementsAre(1, 4));
    // The second argument is a size and may be negative: from 20 back by 10 is the same rectangle
    // as above.
    EXPECT_THAT(GetIds(Entities().GetEntitiesInScreenRect({20, 20}, {-10, -10})), UnorderedElementsAre(1, 4));
    // Entity 4 is left out here because its z is 0.001 and not the 0 asked for.
    EXPECT_THAT(GetIds(Entities().GetEntitiesInWorldRect({1, 1}, {1, 1}, 0.0f)), ElementsAre(1));
}

TEST_F(EntitySystemTest, AnEntityWhoseUnspawnIsQueuedHasLeftTheLevelThoughItsHandlesHoldUntilTheStep)
{
    LoadEntities(EntityXml("m_entityId='1'", "") + EntityXml("m_entityId='2'", "") + EntityXml("m_entityId='3'", ""));
    Step();
    const CHandle<CEntity> first = Entities().GetEntity(1);
    const CHandle<CEntity> second = Entities().GetEntity(2);
    Entities().UnSpawnEntity(first);
    Entities().DestroyEntities({second});
    for (const CHandle<CEntity>& leaving : {first, second})
    {
        ASSERT_TRUE(leaving.IsValid());
        EXPECT_FALSE(Entities().IsInLevel(*leaving.Get()));
        // Lookup by id stops at once, while the handle can still be followed until the step.
        EXPECT_FALSE(Entities().GetEntity(leaving->GetId()).IsValid());
    }
    EXPECT_THAT(GetIds(Entities().GetEntitiesInWorldRect({-1, -1}, {2, 2}, 0)), ElementsAre(3));

    // As an undo puts a deleted entity back in the same step: the new one is the entity of that id.
    CEntity copy;
    copy.FromString(*second->ToString());
    CEntity* back = Layer().AddEntityCopy(copy, false);
    EXPECT_EQ(Entities().GetEntity(2).Get(), back);
    EXPECT_TRUE(Entities().IsInLevel(*back));
    EXPECT_FALSE(Entities().IsInLevel(*second.Get()));

    // The old entity's unspawn runs now and must not remove the entry that the new one holds under
    // the same id.
    Step();
    EXPECT_FALSE(first.IsValid());
    EXPECT_FALSE(second.IsValid());
    EXPECT_EQ(Entities().GetEntity(2).Get(), back);
    EXPECT_TRUE(Entities().IsInLevel(*back));
}
