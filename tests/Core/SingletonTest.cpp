/*
 * Checks how a singleton gets and replaces its instance, with one class that GetInstance creates
 * on demand and one that has to be installed.
 */
#include "support/EngineTest.h"

#include <Tarvel/Singleton.h>

namespace
{
using SingletonTest = CReportingTest;

class CCounted : public CSingleton<CCounted>
{
public:
    CCounted() { ++s_made; }
    virtual ~CCounted() { ++s_destroyed; }
    CCounted(const CCounted&) = delete;
    CCounted& operator=(const CCounted&) = delete;

    // Nothing here sets the counters back, so in one process the creation test must run before the
    // reset test, which makes a second object.
    static inline int s_made = 0;
    static inline int s_destroyed = 0;
};

class CInstalled : public CSingleton<CInstalled, CNoDefaultConstructor>
{
};
} // namespace

TEST_F(SingletonTest, CreatesADefaultInstanceOnceOnFirstUse)
{
    CCounted* first = CCounted::GetInstance();
    EXPECT_EQ(CCounted::GetInstance(), first);
    EXPECT_EQ(CCounted::s_made, 1);
}

TEST_F(SingletonTest, WithoutADefaultConstructorIsNullUntilInstalled)
{
    EXPECT_FALSE(CInstalled::GetInstance()) << "and there is no report";
    // The extra parentheses keep the comma of the template arguments from splitting the macro's
    // argument.
    EXPECT_FALSE((CInterfaceSingleton<CInstalled, CNoDefaultConstructor>::GetInstance()));
    // Stops the test before m_reports[0] is read from an empty list.
    ASSERT_EQ(m_reports.size(), 1U);
    EXPECT_THAT(
        m_reports[0],
        testing::MatchesRegex(R"(include/Tarvel/Singleton\.h\([0-9]+\): Error: Instance for this singleton not set)"));
    m_reports.clear();

    CInstalled first;
    EXPECT_EQ(CInstalled::SetInstance(&first), &first);
    CInstalled second;
    EXPECT_EQ(CInstalled::SetInstance(&second), &second);
    ExpectReports({"Error: Instance for this singleton already set"});
    EXPECT_EQ(CInstalled::GetInstance(), &second) << "installed all the same";
}

TEST_F(SingletonTest, ResetDestroysTheInstanceAndInstallsTheNewOneSilently)
{
    CCounted::GetInstance();
    auto* replacement = new CCounted;
    CCounted::ResetInstance(replacement);
    // One, not two: the old instance went and the replacement lives.
    EXPECT_EQ(CCounted::s_destroyed, 1);
    EXPECT_EQ(CCounted::GetInstance(), replacement);
}
