/*
 * Checks the conversion between the members of reflected objects and XML attributes, child
 * elements and text, in both directions. Most tests fill a CSample, read a short text into it or
 * attach a default object, and then compare what WriteXml gives. Starting from filled members
 * shows whether a value was converted or merely left alone. The expected strings pin the file
 * format itself: the order of attributes, the number of digits, and what is left out.
 */
#include "Reflected.h"

#include "support/Process.h"

#include <bit>
#include <clocale>
#include <cmath>
#include <limits>
#include <locale>

namespace
{
using AttributeVisitorTest = CEngineTest;

/// Neither 0 nor the largest value, which broken conversions give.
constexpr std::uint64_t kUInt64Before = 7;

/// A sample with a value in every member, and one item in each container.
void Fill(CSample& sample)
{
    // The values are picked for what they show: the largest u64 needs all 64 bits, "<" needs
    // escaping, and the vector components have more digits than the format keeps. The list of
    // parts gets a derived class, so its element must carry the name of the real type.
    sample.m_int = -5;
    sample.m_uint64 = std::numeric_limits<std::uint64_t>::max();
    sample.m_bool = true;
    sample.m_float = 0.1f;
    sample.m_double = 0.1;
    sample.m_string = "a<b";
    sample.m_vec2 = {0.123456789f, 2.0f};
    sample.m_vec3 = {1234567.0f, 0.5f, -1.0f};
    sample.m_part.m_name = "inner";
    sample.m_part.m_size = 3;
    sample.m_parts.push_back(std::make_unique<CPartVariant>());
    sample.m_parts.back()->m_name = "listed";
    sample.m_byType[CPart::GetStaticTypeId()] = std::make_unique<CPart>();
    sample.m_text = "body";
    sample.Data().m_secret = "kept";
}

constexpr const char* kFilledXml = R"(<CSample m_int="-5" m_uint64="18446744073709551615" m_bool="1" m_float="0.1" )"
                                   R"(m_double="0.10000000000000001" m_string="a&lt;b" m_vec2="0.123457,2" )"
                                   R"(m_vec3="1.23457e+06,0.5,-1" m_name="inner" m_size="3" m_secret="kept">body)"
                                   R"(<m_byType><CPart m_name="" m_size="0"/></m_byType>)"
                                   R"(<m_parts><CPartVariant m_weight="0" m_name="listed" m_size="0"/></m_parts>)"
                                   "</CSample>\n";
} // namespace

TEST_F(AttributeVisitorTest, WritesEveryKindOfValueInTheFileFormat)
{
    CSample sample;
    Fill(sample);
    // Fill leaves m_labels empty, so an item is added here to show that the output stays the same
    // with one.
    sample.m_labels.push_back(std::make_unique<CPart>());
    EXPECT_EQ(WriteXml(sample), kFilledXml) << "member objects and private data flat, collections not at all";
    EXPECT_EQ(sample.m_part.m_serialized, 1);
    EXPECT_EQ(sample.m_parts[0]->m_serialized, 1);

    CPart root;
    WriteXml(root);
    EXPECT_EQ(root.m_serialized, 0) << "nested objects are told they were written, the root is not";
}

TEST_F(AttributeVisitorTest, ReadsBackWhatItWrote)
{
    CSample written;
    Fill(written);
    CSample read;
    ReadXml(read, WriteXml(written));

    std::string expected = kFilledXml;
    // These two attributes stand on the root, where reading does not look for m_part. The member
    // object therefore keeps its empty name and size 0, and the second write differs from the
    // first in this place only.
    const std::string_view part = R"(m_name="inner" m_size="3")";
    expected.replace(expected.find(part), part.size(), R"(m_name="" m_size="0")");
    EXPECT_EQ(WriteXml(read), expected) << "a member object is written flat, but read from a child of its name";
    // Comparing the bits demands the very same float, not merely one that prints alike.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(read.m_float), std::bit_cast<std::uint32_t>(0.1f));
    EXPECT_EQ(read.m_double, 0.1);
    EXPECT_EQ(read.m_vec2, glm::vec2(0.123457f, 2.0f)) << "components keep six digits";
    EXPECT_EQ(read.m_text, "body");
    ASSERT_EQ(read.m_parts.size(), 1U);
    EXPECT_EQ(read.m_parts[0]->GetTypeName(), std::string_view("CPartVariant"));
    EXPECT_EQ(read.m_byType.begin()->first, CPart::GetStaticTypeId());
}

TEST_F(AttributeVisitorTest, ConvertsTextAsTheFormatSaysAndKeepsWhatDoesNotConvert)
{
    struct SCase
    {
        const char* xml;
        const char* expected;
        /// The bool's value before the read, the other one than its fault would give.
        bool boolBefore = true;
    };
    // What each member holds after reading the text into a sample whose members are -5, 7, the row's bool, 0.1, 0.1,
    // "a<b", (0.123457, 2) and (1.23457e+06, 0.5, -1). No row starts where its fault would leave the member: tinyxml2
    // reads "-1" as the largest u64 and "True" as true, a clamping parse reads an overflow as the largest u64, and a
    // parse that refuses "2" keeps the bool.
    const std::vector<SCase> cases = {
        {"m_int='12abc'", "m_int=\"12\""},
        {"m_int=' -7.9'", "m_int=\"-7\""},
        {"m_int='+3'", "m_int=\"3\""},
        {"m_int='x1'", "m_int=\"-5\""},
        {"m_int='99999999999'", "m_int=\"-5\""},
        {"m_uint64='18446744073709551615'", "m_uint64=\"18446744073709551615\""},
        {"m_uint64='0x10'", "m_uint64=\"0\""},
        {"m_uint64='-1'", "m_uint64=\"7\""},
        {"m_uint64='abc'", "m_uint64=\"7\""},
        {"m_uint64='18446744073709551616'", "m_uint64=\"7\""},
        {"m_bool='0'", "m_bool=\"0\""},
        {"m_bool='2'", "m_bool=\"1\"", false},
        {"m_bool='false'", "m_bool=\"0\""},
        {"m_bool='True'", "m_bool=\"0\"", false},
        {"m_bool='FALSE'", "m_bool=\"1\""},
        {"m_float=' 2.5e1x'", "m_float=\"25\""},
        {"m_float='abc'", "m_float=\"0.1\""},
        {"m_double='0.3'", "m_double=\"0.29999999999999999\""},
        {"m_string=''", "m_string=\"\""},
        {"m_vec2='7;8'", "m_vec2=\"7,8\""},
        {"m_vec2=' 7 , 8 '", "m_vec2=\"7,8\""},
        {"m_vec2='7'", "m_vec2=\"7,2\""},
        {"m_vec2='a,8'", "m_vec2=\"0.123457,2\""},
        {"m_vec3='1;2;3'", "m_vec3=\"1,2,3\""},
        {"m_vec3='1,2'", "m_vec3=\"1,2,-1\""},
        {"m_vec3='1,x,3'", "m_vec3=\"1,0.5,-1\""},
    };
    for (const SCase& test : cases)
    {
        CSample sample;
        Fill(sample);
        // Has to come after Fill, which sets the largest u64 and true: the very values that a
        // wrong conversion could leave behind unnoticed.
        sample.m_uint64 = kUInt64Before;
        sample.m_bool = test.boolBefore;
        ReadXml(sample, std::string("<CSample ") + test.xml + "/>");
        // Numbers are read up to the first character that does not fit, so "12abc" gives 12 and
        // "0x10" gives 0. Without a leading number, or out of range, the old value stays. Vectors
        // stop at the first component that fails: "1,x,3" changes x only and leaves 0.5 and -1,
        // although the 3 would convert.
        EXPECT_THAT(WriteXml(sample), testing::HasSubstr(test.expected)) << test.xml;
    }
}

TEST_F(AttributeVisitorTest, WritesANegativeZeroAs0AndLeavesItOutBesideAZeroDefault)
{
    // Each row reads a negative zero into a member, and the sign is kept until the write.
    const std::pair<const char*, const char*> cases[] = {
        {"m_float='-0'", R"(m_float="0")"},
        {"m_double='-0.0'", R"(m_double="0")"},
        {"m_vec2='-0,-0'", R"(m_vec2="0,0")"},
        {"m_vec3='15,-0,0'", R"(m_vec3="15,0,0")"},
        {"m_vec3='-0e3;-0.000;-0'", R"(m_vec3="0,0,0")"},
    };
    for (const auto& [xml, expected] : cases)
    {
        CSample sample;
        Fill(sample);
        ReadXml(sample, std::string("<CSample ") + xml + "/>");
        EXPECT_THAT(WriteXml(sample), testing::HasSubstr(expected)) << xml;
    }
    CSample read;
    ReadXml(read, "<CSample m_float='-0' m_vec3='1,-0,1'/>");
    // Comparing with 0 would prove nothing, as the two zeros are equal; only the sign bit shows
    // that reading kept the minus.
    EXPECT_TRUE(std::signbit(read.m_float) && std::signbit(read.m_vec3.y));

    CSample defaults;
    Fill(defaults);
    defaults.m_float = 0.0f;
    defaults.m_double = -0.0;
    defaults.m_vec3 = glm::vec3(0.0f);
    CSample sample;
    Fill(sample);
    sample.m_default = &defaults;
    // Each zero gets the opposite sign of the one in the defaults, except for the y of the vector.
    // A comparison by bits would take them for changes and write the attributes.
    sample.m_float = -0.0f;
    sample.m_double = 0.0;
    sample.m_vec3 = glm::vec3(-0.0f, 0.0f, -0.0f);
    EXPECT_THAT(WriteXml(sample), testing::StartsWith("<CSample>\n")) << "either zero equals the other";
}

TEST_F(AttributeVisitorTest, ConvertsTheSameWayInAnyLocale)
{
    const std::filesystem::path locales = m_sandbox.GetRoot() / "locales";
    std::filesystem::create_directories(locales);
    // The locale is built inside the sandbox, so the test does not depend on which ones the system
    // has installed.
    const std::string output =
        RunCommand({"localedef", "-i", "de_DE", "-f", "UTF-8", (locales / "de_DE.UTF-8").string()});
    // Must be set before setlocale, as glibc looks in this folder when it loads a locale.
    setenv("LOCPATH", locales.c_str(), 1);
    ASSERT_TRUE(std::setlocale(LC_ALL, "de_DE.UTF-8")) << output;
    std::locale::global(std::locale("de_DE.UTF-8"));
    // Guards the test itself: with a point as the decimal sign, the checks below would pass even
    // for code that follows the locale.
    ASSERT_EQ(std::localeconv()->decimal_point, std::string_view(","));

    CSample sample;
    // A parse that follows the locale would stop at the point and read 1.5 as 1. In m_vec2 the
    // comma has to stay a separator, though it is the decimal sign here.
    ReadXml(sample, "<CSample m_float='1.5' m_double='2.25' m_vec2='0.5,3.5' m_vec3='1.5;2;3'/>");
    EXPECT_EQ(sample.m_float, 1.5f);
    EXPECT_EQ(sample.m_double, 2.25);
    EXPECT_EQ(sample.m_vec2, glm::vec2(0.5f, 3.5f));
    EXPECT_EQ(sample.m_vec3, glm::vec3(1.5f, 2.0f, 3.0f));
    EXPECT_THAT(WriteXml(sample),
                testing::HasSubstr(R"(m_float="1.5" m_double="2.25" m_string="" m_vec2="0.5,3.5" m_vec3="1.5,2,3")"));
    // The classic locale has a name, so this call resets the C locale along with the C++ one.
    // Tests that run later in this process would otherwise inherit the German one.
    std::locale::global(std::locale::classic());
}

TEST_F(AttributeVisitorTest, LeavesOutTheValuesThatEqualTheDefaultButNoContainer)
{
    CSample defaults;
    Fill(defaults);
    CSample sample;
    Fill(sample);
    // The default is held by address, so the change made to defaults further down counts in the
    // second write.
    sample.m_default = &defaults;
    EXPECT_EQ(WriteXml(sample), "<CSample>\n"
                                "    <m_byType>\n"
                                "        <CPart m_name=\"\" m_size=\"0\"/>\n"
                                "    </m_byType>\n"
                                "    <m_parts>\n"
                                "        <CPartVariant m_weight=\"0\" m_name=\"listed\" m_size=\"0\"/>\n"
                                "    </m_parts>\n"
                                "</CSample>\n")
        << "the member object and the private data are compared with the default's";

    // A zero is written here because the default holds -5: what counts is the difference from the
    // default, not from zero. Only m_size appears for the member object, since its name still
    // matches. A NaN is written even beside a NaN default, as it never equals itself.
    sample.m_int = 0;
    sample.m_part.m_size = 4;
    sample.Data().m_secret = "other";
    sample.m_text = "";
    defaults.m_float = std::nanf("");
    sample.m_float = std::nanf("");
    EXPECT_THAT(WriteXml(sample),
                testing::StartsWith(R"(<CSample m_int="0" m_float="nan" m_size="4" m_secret="other">)"));
}

TEST_F(AttributeVisitorTest, PresetsANestedObjectWithTheScalarsStringsAndVectorsOfItsDefault)
{
    CSample defaults;
    Fill(defaults);
    CSample root;
    root.m_default = &defaults;
    ReadXml(root, "<CSample m_float='2'/>");
    EXPECT_EQ(root.m_int, 0) << "the root of a document takes no defaults";

    CPart partDefault;
    partDefault.m_name = "from the default";
    partDefault.m_size = 5;
    // The default gives the new part its name and size 5 before its own attributes are read; then
    // m_size='9' replaces the 5 and the name stays.
    root.m_partDefault = &partDefault;
    ReadXml(root, "<CSample><m_parts><CPart m_size='9'/></m_parts></CSample>");
    ASSERT_EQ(root.m_parts.size(), 1U);
    EXPECT_EQ(root.m_parts[0]->m_name, "from the default");
    EXPECT_EQ(root.m_parts[0]->m_size, 9);
    // The log runs on over both reads: "Pall F " is from the first, which had no children, and the
    // rest is from the second.
    EXPECT_EQ(root.m_log, "Pall F Pall C:m_parts:CPart F ");
}

TEST_F(AttributeVisitorTest, ReadsContainersItemsMemberObjectsAndCollectionsByLocalName)
{
    CSample sample;
    // This part is there before the read and stays at index 0, so the items from the text start at
    // index 1.
    sample.m_parts.push_back(std::make_unique<CPart>());
    // The prefix "y:" is ignored when names are matched, but the rest must match in full:
    // CPartSuffix is no CPart. Elements named CPart directly below the root fill m_labels, while
    // those inside m_parts and m_byType go to these containers.
    ReadXml(sample, "<CSample>"
                    "<y:m_part m_size='2'/><m_part m_size='3'/>"
                    "<m_parts><CUnknown/><CPartVariant m_weight='1.5'/><CSample/><CPart m_name='b'/></m_parts>"
                    "<m_byType><CPart m_size='1'/><CPart m_size='2'/><CPartVariant/></m_byType>"
                    "<y:CPart m_name='x'/><CPartSuffix/><CPart m_name='y'/>"
                    "</CSample>");
    EXPECT_EQ(sample.m_part.m_size, 2) << "the first element of that local name";
    ASSERT_EQ(sample.m_parts.size(), 3U) << "added to what it held, without the unknown and the foreign item";
    EXPECT_EQ(static_cast<CPartVariant&>(*sample.m_parts[1]).m_weight, 1.5f);
    EXPECT_EQ(sample.m_parts[2]->m_name, "b");
    ASSERT_EQ(sample.m_byType.size(), 2U);
    EXPECT_EQ(static_cast<CPart&>(*sample.m_byType.at(CPart::GetStaticTypeId())).m_size, 2) << "the later replaces";
    ASSERT_EQ(sample.m_labels.size(), 2U);
    EXPECT_EQ(static_cast<CPart&>(*sample.m_labels[0]).m_name, "x");
    EXPECT_EQ(static_cast<CPart&>(*sample.m_labels[1]).m_name, "y");
}
