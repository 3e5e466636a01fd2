/*
 * Checks the wrappers that let a plain string or number stand as a reflected object with a single
 * attribute named value. Each kind is created by name from XML, asked for its type and written
 * back, and must give the same text again.
 */
#include "support/EngineTest.h"

#include <Tarvel/Archive.h>
#include <Tarvel/BuiltinWrapper.h>

#include <sstream>

using BuiltinWrapperTest = CEngineTest;

TEST_F(BuiltinWrapperTest, IsCreatedByItsWrapperNameAndReadsItsValue)
{
    // The fractions 0.25 and 0.125 are exact in binary, so they come back digit for digit whatever
    // precision is used for writing.
    const std::vector<std::pair<const char*, const char*>> kinds = {
        {"geStringWrapper", "text"}, {"intWrapper", "-3"}, {"floatWrapper", "0.25"}, {"doubleWrapper", "0.125"}};
    for (const auto& [name, value] : kinds)
    {
        std::unique_ptr<IDynamicObject> wrapper;
        std::istringstream stream(std::string("<") + name + " value='" + value + "'/>");
        CInputArchive(stream).LoadRootObject(wrapper);
        ASSERT_TRUE(wrapper) << name;
        EXPECT_EQ(wrapper->GetTypeName(), std::string_view(name));
        EXPECT_EQ(wrapper->GetTypeId(), CStringID::Calculate(name));

        COutputArchive archive;
        archive.WriteObject(wrapper.get(), wrapper->GetTypeName());
        std::ostringstream written;
        archive.SaveToStream(written);
        EXPECT_EQ(written.str(), std::string("<") + name + " value=\"" + value + "\"/>\n");
    }
    EXPECT_EQ(SBuiltinWrapper<int>::GetTypeInfoStatic()->GetParent(), IDynamicObject::GetTypeInfoStatic());
}

TEST_F(BuiltinWrapperTest, StartsEmptyOrAtZero)
{
    const auto text = DynamicCast<SBuiltinWrapper<geString>>(IDynamicObject::Create("geStringWrapper"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->value, "");
    EXPECT_EQ(SBuiltinWrapper<double>().value, 0.0);
    EXPECT_EQ(SBuiltinWrapper<geString>(geString("given")).value, "given");

    // Starts with a text, so the empty result shows that an empty attribute is read as a value and
    // not passed over as missing.
    SBuiltinWrapper<geString> read(geString("before"));
    std::istringstream stream("<geStringWrapper value=''/>");
    CInputArchive(stream).LoadObject(&read, read.GetTypeName());
    EXPECT_EQ(read.value, "");
}
