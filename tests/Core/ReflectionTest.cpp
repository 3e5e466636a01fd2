/*
 * Checks the reflection of classes: creating them by name, their parents, the order of their
 * attributes, container accessors and the way through a database. VisitAll sends a CNameVisitor
 * through the sorted attributes of an object's type and returns the names in the order it saw
 * them. Type information belongs to the class and not to the object, so a change to it also shows
 * in objects that exist already.
 */
#include "Reflected.h"

#include <Tarvel/Archive.h>
#include <Tarvel/Database.h>

namespace
{
using ReflectionTest = CEngineTest;

/// Notes the name of each attribute it is shown, and writes through the int it is given.
class CNameVisitor final : public IAttributeVisitor
{
public:
    std::vector<std::string> names;

    void VisitCollection(CSameTypeCollection& /*value*/, const char* name, IDynamicObject* /*owner*/) override
    {
        Note(name);
    }
    void VisitText(CTextAttribute& /*value*/, const char* name, IDynamicObject* /*owner*/) override { Note(name); }
    void VisitVec2(glm::vec2& /*value*/, const char* name, IDynamicObject* /*owner*/) override { Note(name); }
    void VisitVec3(glm::vec3& /*value*/, const char* name, IDynamicObject* /*owner*/) override { Note(name); }
    void VisitObject(IDynamicObject& /*value*/, const char* name, IDynamicObject* /*owner*/) override { Note(name); }
    void VisitPimpl(std::unique_ptr<SPimplData>& /*value*/, const char* name, IDynamicObject* /*owner*/) override
    {
        Note(name);
    }
    void VisitCallbacks(SCallbackPair /*value*/, const char* name, IDynamicObject* /*owner*/) override { Note(name); }
    void VisitBool(bool& /*value*/, const char* name, IDynamicObject* /*owner*/) override { Note(name); }
    void VisitDouble(double& /*value*/, const char* name, IDynamicObject* /*owner*/) override { Note(name); }
    void VisitFloat(float& /*value*/, const char* name, IDynamicObject* /*owner*/) override { Note(name); }
    void VisitContainer(SContainerAccessor value, const char* name, IDynamicObject* /*owner*/) override
    {
        Note(name);
        // Of the objects visited here only CSample has containers, and they are empty, so the
        // search has to give null.
        EXPECT_FALSE(value.FindByTypeId(CSample::GetStaticTypeId())) << name;
    }
    void VisitString(geString& /*value*/, const char* name, IDynamicObject* /*owner*/) override { Note(name); }
    void VisitUInt64(std::uint64_t& /*value*/, const char* name, IDynamicObject* /*owner*/) override { Note(name); }
    void VisitInt(int& value, const char* name, IDynamicObject* /*owner*/) override
    {
        Note(name);
        // The int members start at 0, so a test can tell afterwards that this value went in.
        value = 42;
    }

private:
    // Copies the name, so that the list does not depend on the attribute staying alive.
    void Note(const char* name) { names.emplace_back(name); }
};

std::vector<std::string> VisitAll(IDynamicObject& object)
{
    CNameVisitor visitor;
    // GetTypeInfo gives the information of the object's actual class, so a reference to the base
    // is enough.
    for (IAttribute* attribute : object.GetTypeInfo()->GetAttributesPrioritySorted())
    {
        // An attribute knows its member by an offset within the class, so it needs the object to
        // reach the value.
        attribute->Accept(&object, visitor);
    }
    return visitor.names;
}
} // namespace

TEST_F(ReflectionTest, CreatesAGamesOwnClassByNameAcrossTheLibrary)
{
    const std::unique_ptr<IDynamicObject> object = IDynamicObject::Create("CPartVariant");
    ASSERT_TRUE(dynamic_cast<CPartVariant*>(object.get()));
    EXPECT_EQ(object->GetTypeName(), std::string_view("CPartVariant"));
    EXPECT_EQ(object->GetTypeId(), CPartVariant::GetStaticTypeId());
    // A type id is what CStringID::Calculate makes of the class name.
    EXPECT_EQ(object->GetTypeId(), CStringID::Calculate("CPartVariant"));
    EXPECT_EQ(object->GetTypeInfo(), CPartVariant::GetTypeInfoStatic());
    EXPECT_EQ(CPartVariant::GetTypeInfoStatic()->GetParent(), CPart::GetTypeInfoStatic());
    EXPECT_EQ(CPart::GetTypeInfoStatic()->GetParent(), IDynamicObject::GetTypeInfoStatic());
    // The chain of parents ends at IDynamicObject, which is registered like the others but has
    // none.
    EXPECT_FALSE(IDynamicObject::GetTypeInfoStatic()->GetParent());
    EXPECT_EQ(IDynamicObject::GetTypeInfoStatic()->GetTypeName(), std::string_view("IDynamicObject"));

    const std::unique_ptr<IDynamicObject> entity = IDynamicObject::Create("CEntity");
    ASSERT_TRUE(entity);
    EXPECT_EQ(entity->GetTypeId(), 0xe410752a384fed3bU) << "a class of the engine's own";

    EXPECT_FALSE(IDynamicObject::Create("CMissing"));
    EXPECT_FALSE(IDynamicObject::Create("CMissing")) << "asking adds no entry";
}

TEST_F(ReflectionTest, ALaterFactoryOfTheSameNameReplacesTheFirst)
{
    // The name tells the parts of this factory from those of the first one, which leave m_name
    // empty.
    IDynamicObject::RegisterFactory("CPart", [] {
        auto part = std::make_unique<CPart>();
        part->m_name = "replaced";
        return part;
    });
    const auto part = DynamicCast<CPart>(IDynamicObject::Create("CPart"));
    ASSERT_TRUE(part);
    EXPECT_EQ(part->m_name, "replaced");
}

TEST_F(ReflectionTest, VisitsOwnAndDirectParentAttributesByPriorityThenInOrderOfRegistration)
{
    CRanked ranked;
    EXPECT_EQ(VisitAll(ranked), (std::vector<std::string>{"m_first", "m_second", "m_third"}));
    EXPECT_EQ(ranked.m_second, 42) << "a visitor gets the member itself";
    CPartVariant variant;
    // At equal priority a class's own attributes come before those of its parent, and each group
    // keeps its order of registration.
    EXPECT_EQ(VisitAll(variant), (std::vector<std::string>{"m_weight", "m_name", "m_size"}));
    CPartVariantVariant grandchild;
    EXPECT_EQ(VisitAll(grandchild), (std::vector<std::string>{"m_weight"})) << "not the parent's parent's";
    CSample sample;
    // The pointer is a member of the parent SPimplSupport, so it follows everything that CSample
    // registers itself.
    EXPECT_EQ(VisitAll(sample).back(), "m_pimpl");

    // The new attribute has the same offset and so reads the same member. Its priority of 300 is
    // above that of all the others, which moves it from the middle to the front.
    const std::uint64_t offset = GetMemberOffset(&CSample::m_string);
    CSample::GetTypeInfoStatic()->SetAttribute("m_string", MakeAttribute<CSample, geString>(offset, "m_string", 300));
    EXPECT_EQ(VisitAll(sample).front(), "m_string") << "replaced under its name, and sorted anew";
}

TEST_F(ReflectionTest, ADerivedClassFollowsChangesToItsParentsAttributesAndToItsParent)
{
    using Names = std::vector<std::string>;
    CPartVariant variant;
    ASSERT_EQ(VisitAll(variant), (Names{"m_weight", "m_name", "m_size"}));
    // Index 1 is "m_name", as the check above shows. The pointer is held across the replacement on
    // purpose, to read from the old attribute afterwards.
    const IAttribute* replaced = CPartVariant::GetTypeInfoStatic()->GetAttributesPrioritySorted().at(1);

    // Changes the information of CPart alone; the list of CPartVariant has to follow without being
    // told.
    const auto setName = [](std::uint64_t priority) {
        CPart::GetTypeInfoStatic()->SetAttribute(
            "m_name", MakeAttribute<CPart, geString>(GetMemberOffset(&CPart::m_name), "m_name", priority));
    };
    // At 300 the parent's attribute even passes m_weight, the class's own.
    setName(300);
    EXPECT_EQ(VisitAll(variant), (Names{"m_name", "m_weight", "m_size"})) << "the replacement, sorted anew";
    EXPECT_STREQ(replaced->GetName(), "m_name") << "what a list handed out before stays";
    // Back at 100 the attribute stands between m_weight and m_size again, as the last check shows:
    // a replacement keeps the place of the one it replaces.
    setName(100);

    SDynamicTypeInfo& info = *CPartVariant::GetTypeInfoStatic();
    // With IDynamicObject as its parent the class loses the attributes of CPart. Setting CPart
    // again brings them back and leaves the class as it was found.
    info.SetParent(IDynamicObject::GetTypeInfoStatic());
    EXPECT_EQ(VisitAll(variant), (Names{"m_weight"}));
    info.SetParent(CPart::GetTypeInfoStatic());
    EXPECT_EQ(VisitAll(variant), (Names{"m_weight", "m_name", "m_size"}));
}

TEST_F(ReflectionTest, AFactoryMayReplaceItselfWhileItRuns)
{
    // Too long for the factory's own buffer, so that it lives on the heap with the factory.
    const std::string name(64, 'x');
    IDynamicObject::RegisterFactory("CSelfReplacing", [name] {
        // This replaces the factory that is running. The captured name is read afterwards, so the
        // old factory has to stay alive until it returns; destroyed at once, it would leave the
        // name dangling.
        IDynamicObject::RegisterFactory("CSelfReplacing", [] { return std::make_unique<CPart>(); });
        auto part = std::make_unique<CPart>();
        part->m_name = name.c_str();
        return part;
    });
    // The first call still runs the old factory to its end and gets the long name. The second one
    // runs the replacement, whose part has an empty name.
    EXPECT_EQ(DynamicCast<CPart>(IDynamicObject::Create("CSelfReplacing"))->m_name, name.c_str());
    EXPECT_EQ(DynamicCast<CPart>(IDynamicObject::Create("CSelfReplacing"))->m_name, "");
}

TEST_F(ReflectionTest, ContainerAccessorsTakeOnlyTheirElementTypeAndKeyMapsByTypeId)
{
    geVector<std::unique_ptr<CPart>> parts;
    SContainerAccessor list = MakeContainerAccessor(parts);
    // Both are held by pointers to the base, as Add takes them, so the accessor has to find out at
    // run time what fits.
    std::unique_ptr<IDynamicObject> variant = std::make_unique<CPartVariant>();
    std::unique_ptr<IDynamicObject> sample = std::make_unique<CSample>();
    list.Add(variant);
    list.Add(sample);
    // The variant is let in because it derives from CPart. The sample does not, so it is left out
    // without an error.
    ASSERT_EQ(parts.size(), 1U);
    EXPECT_EQ(list.FindByTypeId(CPartVariant::GetStaticTypeId()), parts[0].get());
    EXPECT_FALSE(list.FindByTypeId(CPart::GetStaticTypeId())) << "the very class only";

    geMap<std::uint64_t, std::unique_ptr<IDynamicObject>> byType;
    SContainerAccessor map = MakeContainerAccessor(byType);
    // The type id of an element is its key in the map, so two CParts compete for one entry.
    for (int size : {1, 2})
    {
        auto part = std::make_unique<CPart>();
        part->m_size = size;
        std::unique_ptr<IDynamicObject> object = std::move(part);
        map.Add(object);
    }
    ASSERT_EQ(byType.size(), 1U);
    int visited = 0;
    // The sum tells the cases apart: 2 is the second part alone, while 1 would be the first and 3
    // both.
    map.ForEach([&](IDynamicObject& element) { visited += static_cast<CPart&>(element).m_size; });
    EXPECT_EQ(visited, 2) << "the second replaced the first";
}

TEST_F(ReflectionTest, SavesLoadsAndFindsAGamesOwnClassInADatabase)
{
    CPartVariant variant;
    variant.m_name = "wheel";
    variant.m_weight = 2.5f;
    const std::string xml = WriteXml(variant);
    // Two items share the name "wheel" but differ in class: a CPart written by hand with size 1,
    // and the variant as the archive wrote it, with size 0. The file has to exist before the
    // databases are loaded.
    WriteDatabase("Parts", "<CPart m_name='wheel' m_size='1'/>" + xml);
    CDatabaseCollection::GetInstance()->LoadAllDatabases();

    CPartVariant* found = CDatabaseCollection::GetInstance()->FindItem<CPartVariant>("Parts", "wheel");
    ASSERT_TRUE(found);
    // 2.5 has an exact binary form, so the value can be compared without a tolerance after its way
    // through the text.
    EXPECT_EQ(found->m_weight, 2.5f);
    // FindItem goes by class as well as by name: asked for a CPart it gives the item of size 1,
    // not the variant that derives from CPart.
    EXPECT_EQ(CDatabaseCollection::GetInstance()->FindItem<CPart>("Parts", "wheel")->m_size, 1);
    // Writing the loaded object again must give the same text, which covers every attribute the
    // archive writes and not just the weight.
    EXPECT_EQ(WriteXml(*found), xml);
}
