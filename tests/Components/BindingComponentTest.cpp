/*
 * Checks how entities bound to a parent follow it, and that the child's target and the parent's
 * list of children stay in agreement through loading, unbinding, deletion and reuse from the pool.
 * Tests build a small world from XML, change its bindings and let Step carry out what is pending.
 * Then they mostly nudge one entity and read who moved, and how often, from a string of digits.
 * That string shows a lost binding as 0 and a doubled one as 2.
 */
#include "support/WorldTest.h"

#include <Tarvel/Archetype.h>
#include <Tarvel/Components/BindingComponent.h>
#include <Tarvel/FreeListAllocator.h>

namespace
{
/// An entity at the origin whose file binds it to the parent.
std::string BoundXml(int id, int parent)
{
    // A parent of 0 gives the entity the component without a parent, as the loading test uses it.
    return EntityXml("m_entityId='" + std::to_string(id) + "'",
                     "<CBindingComponent mTarget='" + std::to_string(parent) + "'/>");
}

class BindingComponentTest : public CWorldTest
{
protected:
    /// Entities 1, 2 and 3, spawned and without components.
    void LoadThree()
    {
        WriteDatabase("Archetype", ArchetypeXml("Crate", ""));
        // Only entity 2 has an archetype, which lets the pool test get the same object back by
        // spawning a Crate.
        LoadEntities(EntityXml("m_entityId='1' mPos='5,0,0'") + EntityXml("m_entityId='2' m_archetypeName='Crate'") +
                     EntityXml("m_entityId='3'"));
        Step();
    }

    static void Bind(std::uint64_t child, std::uint64_t parent) { Find(child)->BindTo(Entities().GetEntity(parent)); }

    static CEntity* GetParent(std::uint64_t id)
    {
        // The entity must exist and have the component; one that has no parent yields null.
        return Find(id)->GetComponent<CBindingComponent>()->GetTarget().Get();
    }

    /// Moves the entity by one unit, and tells how many units each of the entities 1 to `last` went; '-' for none
    /// there.
    static std::string Nudge(std::uint64_t id, std::uint64_t last = 3)
    {
        const auto getY = [](std::uint64_t each) { return Find(each) ? Find(each)->GetPos().y : 0.0f; };
        std::vector<float> before;
        for (std::uint64_t each = 1; each <= last; ++each)
        {
            before.push_back(getY(each));
        }
        Find(id)->SetPos(Find(id)->GetPos() + glm::vec3(0, 1, 0));
        std::string moves;
        for (std::uint64_t each = 1; each <= last; ++each)
        {
            // Digits are differences, so entities may stand anywhere. In "102" entity 1 moved
            // once, 2 stayed and 3 moved twice.
            moves += Find(each) ? std::to_string(static_cast<int>(getY(each) - before[each - 1])) : "-";
        }
        return moves;
    }
};
} // namespace

TEST_F(BindingComponentTest, ChildrenAndTheirChildrenMoveByTheParentsOffset)
{
    LoadThree();
    Bind(2, 1);
    Bind(3, 2);
    Find(1)->SetPos({5.25f, 1, 2});
    // The same position again is an offset of zero, so the children must not move a second time.
    // The first call moved entity 1 from x 5 to 5.25, hence the 0.25 below.
    Find(1)->SetPos({5.25f, 1, 2});
    Step();
    EXPECT_EQ(Find(3)->GetPos(), glm::vec3(0.25f, 1, 2));
    // Movement goes down the chain only: the parent stays when its child is moved.
    EXPECT_EQ(Nudge(2), "011");

    Find(2)->Unbind();
    EXPECT_FALSE(GetParent(2));
    Step();
    EXPECT_EQ(Nudge(1), "100");
}

TEST_F(BindingComponentTest, AChildHasOneParentAndMovesOnceForEachBindingToIt)
{
    LoadThree();
    Bind(3, 1);
    Bind(3, 1);
    // There is no entity 99, and the attempt leaves both bindings to entity 1 in place.
    Bind(3, 99);
    EXPECT_EQ(Nudge(1), "102");

    Bind(3, 2);
    // Binding to another parent took both entries off the old one's list, not just one.
    EXPECT_EQ(Nudge(1), "100");
    EXPECT_EQ(Nudge(2), "011");
}

TEST_F(BindingComponentTest, AParentOfManyChildrenMovesEachAsOftenAsItIsListed)
{
    // Enough children that the parent keeps count of them rather than counting its list.
    constexpr int kLast = 41;
    WriteDatabase("Archetype", ArchetypeXml("Crate", ""));
    std::string entities = EntityXml("m_entityId='1'");
    for (int id = 2; id <= kLast; ++id)
    {
        entities += BoundXml(id, 1);
    }
    const std::string boundToTheParent = "<CBindingComponent mTarget='1'/>";
    LoadEntities(entities + EntityXml("m_entityId='99' m_archetypeName='Crate'", boundToTheParent));
    Step();
    // Read again from its own text, entity 2 must not end up on the list twice.
    Find(2)->FromString(*Find(2)->ToString());
    Bind(3, 1);
    Bind(4, 5);
    Find(6)->Unbind();
    CLayer& layer = *Find(1)->GetLayer();
    // The copy has to be taken before the entity is destroyed, as it is what gets put back.
    const CEntity copy(*Find(7));
    layer.DestroyEntity(Entities().GetEntity(7));
    Step();
    layer.AddEntityCopy(copy, false);
    Step();
    // Entity 3 was bound twice and moves by 2. Entity 4 now hangs on 5 and still moves once, by
    // way of it. Entity 6 was unbound, and 7 came back with its one binding.
    EXPECT_EQ(Nudge(1, kLast), "1121101" + std::string(kLast - 7, '1'));
    EXPECT_EQ(Nudge(5, 5), "00011");

    // The same object again, from the pool under another id, that its text binds to the parent once more.
    const CEntity* pooled = Find(99);
    Entities().UnSpawnEntity(pooled->GetHandle());
    Step();
    const auto reused = Entities().SpawnFromArchetype({}, CArchetype::Find("Crate"), false, nullptr, false);
    // Without the same object the rest would prove nothing about entries left from its earlier
    // life.
    ASSERT_EQ(reused.Get(), pooled);
    reused->FromString(EntityXml("m_entityId='" + std::to_string(reused->GetId()) + "'", boundToTheParent).c_str());
    Step();
    EXPECT_EQ(Nudge(1, 1), "1");
    // Spawned at the origin and moved once: an entry left over from its life as entity 99 would
    // have moved it twice.
    EXPECT_EQ(reused->GetPos(), glm::vec3(0, 1, 0));
}

TEST_F(BindingComponentTest, AChildThatLeftAParentOfSeventeenJoinsItAgainByItsTarget)
{
    // The first count at which the parent keeps an index of its children, which must follow each one that leaves.
    constexpr int kLast = 1 + static_cast<int>(CBoundChildren::kCounted) + 1;
    // The ids from 2 to kLast are one child more than kCounted.
    std::string entities = EntityXml("m_entityId='1'");
    for (int id = 2; id <= kLast; ++id)
    {
        entities += BoundXml(id, 1);
    }
    LoadEntities(entities);
    Step();

    // Taken off the list while its target still names the parent, then read again.
    Find(1)->UnbindChild(Entities().GetEntity(5));
    // The target in the text is the one the entity already has, so joining can't depend on the
    // target having changed.
    Find(5)->FromString(*Find(5)->ToString());
    // Gone from the level, and put back under its id.
    CLayer& layer = *Find(1)->GetLayer();
    const CEntity copy(*Find(9));
    layer.DestroyEntity(Entities().GetEntity(9));
    Step();
    layer.AddEntityCopy(copy, false);
    Step();
    // A 0 would be a child that didn't rejoin, a 2 one whose old entry was still there.
    EXPECT_EQ(Nudge(1, kLast), std::string(kLast, '1'));
}

TEST_F(BindingComponentTest, ChildrenThatUnspawnStillBoundLeaveNothingOfThemWithTheParent)
{
    // Short-lived effects, more at once than a parent's list takes without its index: spawned from the pool, bound,
    // and unspawned without being unbound.
    constexpr int kVolley = 20;
    constexpr int kVolleys = 50;
    WriteDatabase("Archetype", ArchetypeXml("Spark", ""));
    LoadEntities(EntityXml("m_entityId='1'"));
    Step();
    const auto fire = [] {
        std::vector<CHandle<CEntity>> sparks;
        for (int i = 0; i < kVolley; ++i)
        {
            sparks.push_back(Entities().SpawnFromArchetype({}, CArchetype::Find("Spark"), false, nullptr, false));
            sparks.back()->BindTo(Entities().GetEntity(1));
        }
        // The sparks live through a step while bound, and are then unspawned with the binding in
        // place.
        Step();
        for (const CHandle<CEntity>& spark : sparks)
        {
            Entities().UnSpawnEntity(spark);
        }
        Step();
    };
    // The first volley fills the pool and makes whatever memory is kept for later, so the measure
    // is taken after it. The 50 volleys that follow bind 1000 more children and must add nothing.
    fire();
    const std::uint64_t before = FreeListAllocator::GetInstance()->getUsedMemory();
    for (int volley = 0; volley < kVolleys; ++volley)
    {
        fire();
    }
    EXPECT_EQ(FreeListAllocator::GetInstance()->getUsedMemory(), before);
    EXPECT_EQ(Nudge(1, 1), "1");
}

TEST_F(BindingComponentTest, AChildBoundTwiceAndUnboundOnceFollowsNoMore)
{
    LoadThree();
    Bind(3, 1);
    Bind(3, 1);
    // One call removes both entries, so the child doesn't keep following at half the rate.
    Find(3)->Unbind();
    EXPECT_EQ(Nudge(1), "100");
}

TEST_F(BindingComponentTest, ABindingThatWouldCloseACycleIsRefused)
{
    LoadThree();
    Bind(2, 1);
    Bind(3, 2);
    // Entity 3 already follows 1 by way of 2, so the whole chain has to be looked at, not just the
    // direct parent.
    Bind(1, 3);
    Bind(2, 2);
    ExpectReports({"entity 1 to entity 3 would close a cycle", "entity 2 to entity 2 would close a cycle"});
    EXPECT_FALSE(GetParent(1));
    // The refused bindings left the earlier ones as they were.
    EXPECT_EQ(Nudge(1), "111");
    EXPECT_EQ(Nudge(3), "001");
}

TEST_F(BindingComponentTest, ACycleInAFileIsReportedOnceAndBroken)
{
    LoadEntities(BoundXml(1, 2) + BoundXml(2, 1) + BoundXml(3, 3));
    // Two steps, so that a cycle reported anew on each would show as more than the two reports,
    // one for the pair and one for entity 3.
    Step(2);
    ExpectReports({"cycle", "cycle"});
    // Entity 1 still follows 2, so of the pair's two bindings this one was kept.
    EXPECT_EQ(Nudge(2), "110");
    EXPECT_EQ(Nudge(3), "001");
}

TEST_F(BindingComponentTest, ALoadedChildFollowsItsParentOnceWhereverThatStandsInTheFiles)
{
    // The child stands before its parent in the same file. Entities 1 and 3 have theirs in another
    // layer, which comes after the one and before the other.
    const auto family = [](int child, int parent) { return BoundXml(child, parent) + BoundXml(parent, 0); };
    WriteLevel({{"a", LayerXml("a", BoundXml(1, 2) + family(4, 5))},
                {"b", LayerXml("b", EntityXml("m_entityId='2' mPos='0,7,0'"))},
                {"c", LayerXml("c", BoundXml(3, 2))}});
    Load();
    // No step has run since loading, so the bindings must already work.
    EXPECT_EQ(Nudge(2), "111");
    Find(5)->SetPos({1, 0, 0});
    EXPECT_EQ(Find(4)->GetPos(), glm::vec3(1, 0, 0));

    Step(2);
    // Later steps must not bind the children again, which would show as 2.
    EXPECT_EQ(Nudge(2), "111");
}

TEST_F(BindingComponentTest, SurvivesTheChildOrTheParentBeingReadAgain)
{
    LoadThree();
    Bind(2, 1);
    // The child is read again first, then the parent, whose text must not cost it its list of
    // children.
    for (const std::uint64_t id : {2U, 1U})
    {
        Find(id)->FromString(*Find(id)->ToString());
        Step();
        EXPECT_EQ(Nudge(1), "110") << id;
    }
}

TEST_F(BindingComponentTest, SurvivesTheChildOrTheParentBeingDeletedAndPutBack)
{
    LoadThree();
    Bind(2, 1);
    CLayer& layer = *Find(1)->GetLayer();
    for (const std::uint64_t id : {1U, 2U})
    {
        // With 0 steps the copy comes back before the deletion has been carried out, with 1 step
        // after it.
        for (const int steps : {0, 1})
        {
            const CEntity copy(*Find(id));
            layer.DestroyEntity(Entities().GetEntity(id));
            Step(steps);
            layer.AddEntityCopy(copy, false);
            Step();
            EXPECT_EQ(Nudge(1), "110") << id << " after " << steps << " steps";
        }
    }
}

TEST_F(BindingComponentTest, AnEntityFromThePoolHasNoBindingsOfItsLastLife)
{
    LoadThree();
    Bind(2, 1);
    Bind(3, 2);
    const CEntity* pooled = Find(2);
    Entities().UnSpawnEntity(pooled->GetHandle());
    Step();
    // Entity 2 linked the other two, so with it gone entity 3 no longer follows.
    EXPECT_EQ(Nudge(1), "1-0");

    const auto reused = Entities().SpawnFromArchetype({0, 9, 0}, CArchetype::Find("Crate"), false, nullptr, false);
    ASSERT_EQ(reused.Get(), pooled);
    Step();
    EXPECT_FALSE(GetParent(reused->GetId()));
    // If the object still had its old parent, entity 1, this would close a cycle and be refused.
    // If it still had its old child, entity 3 would move below.
    Bind(1, reused->GetId());
    EXPECT_EQ(Nudge(reused->GetId()), "1-0");
}

TEST_F(BindingComponentTest, AChainOfAHundredThousandLinksInALevelMovesAsOneAndComesApart)
{
    // Each child before its parent, the order in which joining them one by one took the square of the length.
    constexpr int kLinks = 100000;
    std::string entities;
    for (int id = kLinks; id > 1; --id)
    {
        entities += BoundXml(id, id - 1);
    }
    LoadEntities(entities + EntityXml("m_entityId='1'"));
    // The move has to pass through 100000 links, a depth at which one nested call for each link
    // could exhaust the stack.
    Find(1)->SetPos({0, 2, 0});
    EXPECT_EQ(Find(kLinks)->GetPos(), glm::vec3(0, 2, 0));

    constexpr int kMiddle = kLinks / 2;
    Find(kMiddle)->GetLayer()->DestroyEntity(Entities().GetEntity(kMiddle));
    Step();
    Find(1)->SetPos({0, 3, 0});
    EXPECT_EQ(Find(kMiddle - 1)->GetPos(), glm::vec3(0, 3, 0));
    // The lower half stays at the height it had when the middle was taken out.
    EXPECT_EQ(Find(kMiddle + 1)->GetPos(), glm::vec3(0, 2, 0));
    // From 2 to 4 is an offset of 2, which takes the far end from 2 to 4 as well.
    Find(kMiddle + 1)->SetPos({0, 4, 0});
    EXPECT_EQ(Find(kLinks)->GetPos(), glm::vec3(0, 4, 0));
}
