/*
 * Pins down the hash behind CStringID and shows that comparisons use that value alone, while the
 * text is only carried along.
 */
#include "support/EngineTest.h"

#include <Tarvel/StringID.h>

using StringIDTest = CEngineTest;

TEST_F(StringIDTest, HashesWithFoldedFnv1a)
{
    EXPECT_EQ(CStringID::Calculate(nullptr), 0U);
    EXPECT_EQ(CStringID::Calculate(""), 0xcbf29ce44fd0bfc1U);
    // The 64-bit FNV-1a hash of "abc" is 0xe71fa2190541574b. Its high half stays and is XORed into
    // the low half: 0x0541574b ^ 0xe71fa219 = 0xe25ef552.
    EXPECT_EQ(CStringID::Calculate("abc"), 0xe71fa219e25ef552U);
    EXPECT_EQ(CStringID::Calculate("CEntity"), 0xe410752a384fed3bU);
    EXPECT_EQ(CStringID::Calculate("\x80"), 0xaf643d4c2966ac13U) << "high bytes count as unsigned";
}

TEST_F(StringIDTest, ComparesValuesAndKeepsItsTextOnAssignment)
{
    CStringID name("abc");
    EXPECT_EQ(name.Value(), CStringID::Calculate("abc"));
    EXPECT_EQ(name.String(), "abc");
    EXPECT_EQ(CStringID(geString("abc")), name);

    const CStringID unrelated(name.Value(), "other");
    EXPECT_EQ(unrelated, name) << "only the value counts";
    EXPECT_EQ(unrelated.String(), "other");

    CStringID target("xyz");
    target = CStringID("abc");
    EXPECT_EQ(target, name);
    EXPECT_EQ(target.String(), "xyz");

    EXPECT_FALSE(CStringID(static_cast<const char*>(nullptr)));
    EXPECT_EQ(CStringID(static_cast<const char*>(nullptr)).String(), "");
    EXPECT_TRUE(CStringID(""));
    // The texts are in the opposite order to the values, so a comparison by text would fail here.
    EXPECT_LT(CStringID(1, "b"), CStringID(2, "a"));
    EXPECT_GT(CStringID(~0ULL, "a"), CStringID(1, "b")) << "unsigned";
    EXPECT_NE(CStringID(1, "a"), CStringID(2, "a"));
}
