/*
 * Checks single entities: the order in which components get their hooks, how text and archetype
 * together give an entity its values, and what copying and assigning carry over. An entity is
 * compared by its text, which holds only what differs from its archetype, so a wrong default shows
 * up as a missing or an extra attribute. Entity 1 is in the level and takes part in steps, while
 * those made by Read belong to the test alone.
 */
#include "Witness.h"

#include <Tarvel/Archetype.h>
#include <Tarvel/Components/TriggerComponent.h>
#include <Tarvel/Random.h>

using testing::HasSubstr;
using testing::Not;

namespace
{
class EntityTest : public CWorldTest
{
protected:
    EntityTest()
    {
        // The two templates differ in position, and Crate alone has an angle and a component, so a
        // test can tell which one a value came from.
        WriteDatabase("Archetype", ArchetypeXml("Crate", "<CWitnessComponent m_name='crate' m_value='7'/>",
                                                "mPos='1,2,3' mAngle='30'") +
                                       ArchetypeXml("Barrel", "", "mPos='4,5,6'"));
        LoadEntities(EntityXml("m_entityId='1'", "<CWitnessComponent m_name='a'/>"));
    }

    static std::unique_ptr<CEntity> Read(const std::string& attributes, const std::string& components = {})
    {
        auto entity = std::make_unique<CEntity>();
        entity->FromString(EntityXml(attributes, components).c_str());
        return entity;
    }

    static std::string Write(const CEntity& entity) { return entity.ToString()->c_str(); }
};
} // namespace

TEST_F(EntityTest, CallsEachHookOfAllItsComponentsBeforeTheNext)
{
    CEntity& entity = *Find(1);
    CWitnessComponent* first = entity.GetComponent<CWitnessComponent>();
    CWitnessComponent* second = entity.AddComponent<CSecondWitnessComponent>();
    // The name is empty because m_name is set only after AddComponent has returned.
    EXPECT_EQ(CWitnessComponent::TakeNotes(), ".OnAddToEntity") << "and none for the one that was read";
    // Hooks run in the order of type ids, which the test doesn't fix, so the names are given by
    // that order.
    if (first->GetTypeId() > second->GetTypeId())
    {
        std::swap(first, second);
    }
    first->m_name = 'a';
    second->m_name = 'b';

    // The spawn from loading is still queued, so one step runs both it and the unspawn, and the
    // entity is gone before the passes. OnFinalize and the two registrations form a group that one
    // component finishes before the next begins.
    Entities().UnSpawnEntity(entity.GetHandle());
    Step();
    EXPECT_EQ(CWitnessComponent::TakeNotes(),
              "a.OnSpawn b.OnSpawn a.OnAddToWorld b.OnAddToWorld "
              "a.OnFinalize a.RegisterEvents a.RegisterUpdaters b.OnFinalize b.RegisterEvents b.RegisterUpdaters "
              "a.OnUnSpawn b.OnUnSpawn a.OnRemoveFormWorld b.OnRemoveFormWorld a.OnShutDown b.OnShutDown");
}

TEST_F(EntityTest, AComponentThatReplacesOneOfASpawnedEntityTakesOverItsHandlersAndUpdaters)
{
    // Lists who answers an event and both passes. A replaced component whose handlers stayed would
    // add notes of its own.
    const auto getListeners = [] {
        CWitnessComponent::TakeNotes();
        CUseEvent use;
        Find(1)->SendEvent(&use);
        Step();
        return CWitnessComponent::TakeNotes();
    };
    Step();

    Find(1)->AddComponent<CWitnessComponent>()->m_name = 'b';
    ExpectReports({"Component already exists"});
    EXPECT_THAT(CWitnessComponent::TakeNotes(), HasSubstr("a.OnShutDown .OnAddToEntity .OnSpawn"));
    EXPECT_EQ(getListeners(), "b.OnUse b.Pre b.Post");

    // The text names no id, so the entity keeps 1 and is still found below. The component has its
    // name by the time of OnSpawn, unlike the one added above.
    Find(1)->FromString(EntityXml("", "<CWitnessComponent m_name='c'/>").c_str());
    EXPECT_THAT(CWitnessComponent::TakeNotes(), HasSubstr("b.OnShutDown c.OnSpawn"));
    EXPECT_EQ(getListeners(), "c.OnUse c.Pre c.Post");
}

TEST_F(EntityTest, TakesFromItsArchetypeWhatTheTextLeavesOutAndWritesOnlyTheDifferences)
{
    const auto crate = Read("m_archetypeName='Crate' m_entityId='5'", "<CWitnessComponent m_value='0'/><CComponent/>");
    CEntity& archetypeTemplate = CArchetype::Find("Crate")->GetEntity();
    const auto* witness = crate->GetComponent<CWitnessComponent>();

    EXPECT_EQ(crate->GetPos(), glm::vec3(1, 2, 3));
    EXPECT_EQ(crate->GetAngle(), 30.0f);
    EXPECT_EQ(witness->m_name, "crate");
    EXPECT_EQ(witness->m_value, 0);
    EXPECT_EQ(witness->GetDesiredDefaultValue(), archetypeTemplate.GetComponent<CWitnessComponent>());
    // The archetype has no CComponent, so there is nothing to take defaults from.
    EXPECT_FALSE(crate->GetComponent<CComponent>()->GetDesiredDefaultValue());
    EXPECT_FALSE(CComponent().GetDesiredDefaultValue());
    EXPECT_THAT(Write(*crate), HasSubstr(R"(<CEntity m_archetypeName="Crate" m_entityId="5">)"));
    // 0 is written because the archetype has 7; the name equals the archetype's and is left out.
    EXPECT_THAT(Write(*crate), HasSubstr(R"(<CWitnessComponent m_value="0"/>)"));

    // A layer can't be the default of an entity: the call is reported and the former default
    // stays.
    crate->SetDesiredDefaultValue(World().GetRuntimeLayer());
    ExpectReports({"Wrong default value"});
    EXPECT_EQ(crate->GetDesiredDefaultValue(), &archetypeTemplate);
}

TEST_F(EntityTest, WithoutAnArchetypeWritesEveryAttribute)
{
    EXPECT_EQ(Write(CEntity()), "<CEntity m_archetypeName=\"\" mPos=\"0,0,0\" mAngle=\"0\" m_entityId=\"0\">\n"
                                "    <m_components/>\n"
                                "</CEntity>\n");
}

TEST_F(EntityTest, ReadingKeepsWhatTheTextDoesNotName)
{
    const auto entity = Read("mAngle='5'", "<CWitnessComponent m_value='1'/>");
    // The CLayer among the components does not keep the trigger from being read.
    entity->FromString(EntityXml("mPos='1,1,1'", "<CTriggerComponent/><CLayer/>").c_str());
    EXPECT_EQ(entity->GetAngle(), 5.0f);
    EXPECT_EQ(entity->GetComponent<CWitnessComponent>()->m_value, 1);
    EXPECT_TRUE(entity->GetComponent<CTriggerComponent>());

    const std::string before = Write(*entity);
    // The elements are not closed, so nothing of this text is taken and the angle stays 5 instead
    // of becoming 6.
    entity->FromString("<CEntity mAngle='6'><m_components>");
    EXPECT_EQ(Write(*entity), before);
}

TEST_F(EntityTest, ACopyHasWhatIsSavedAndNothingElse)
{
    Step();
    CWitnessComponent::TakeNotes();
    Find(1)->SetParallaxInfo(true, true);
    CEntity copy(*Find(1));

    EXPECT_EQ(Write(copy), Write(*Find(1)));
    EXPECT_EQ(copy.GetComponent<CWitnessComponent>()->GetEntity().Get(), &copy);
    EXPECT_FALSE(copy.GetLayer());
    EXPECT_FALSE(copy.IsParallaxEnabled());
    CUseEvent use;
    // The original has spawned and the copy has not, so the copy has no handlers or updaters that
    // could leave a note.
    copy.SendEvent(&use);
    copy.UpdatePrePhys(1.0f);
    EXPECT_EQ(CWitnessComponent::TakeNotes(), "");

    CArchetype archetype(*CArchetype::Find("Crate"));
    EXPECT_EQ(archetype.GetName(), "Crate");
    EXPECT_EQ(Write(archetype.GetEntity()), Write(CArchetype::Find("Crate")->GetEntity()));
}

TEST_F(EntityTest, AssignmentFromAnotherArchetypeOrFromNoneLeavesNothingOfTheFirst)
{
    // The second source has just the values of Crate's template. Compared with that template they
    // would count as defaults and be left out, and a later copy would lose them. The third names
    // an archetype that does not exist.
    for (const char* source :
         {"m_archetypeName='Barrel'", "mPos='1,2,3' mAngle='30'", "m_archetypeName='Gone' mPos='7,8,9'"})
    {
        SCOPED_TRACE(source);
        const auto other = Read(source);
        const auto entity = Read("m_archetypeName='Crate'");
        *entity = *other;
        EXPECT_EQ(entity->GetPos(), other->GetPos());
        EXPECT_EQ(entity->GetArchetypeTemplateEntity(), other->GetArchetypeTemplateEntity());
        // Copying once more shows whether the assigned entity still relies on its former
        // archetype.
        EXPECT_EQ(CEntity(*entity).GetPos(), other->GetPos());
    }
}

TEST_F(EntityTest, ANewIdIsNoneThatIsInUse)
{
    CEntity entity;
    CRandom::GetInstance()->SetSeed(1);
    const std::uint64_t taken = World().GetRuntimeLayer()->AddEntityCopy(entity, true)->GetId();

    // The same seed makes the generator offer the id that was just taken, so RegenerateId has to
    // draw again.
    CRandom::GetInstance()->SetSeed(1);
    entity.RegenerateId();
    EXPECT_THAT(entity.GetId(), Not(testing::AnyOf(0U, taken)));
}
