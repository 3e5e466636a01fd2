#include "support/EngineTest.h"

#include <Tarvel/Diagnostics.h>
#include <Tarvel/Platform.h>

namespace
{
/// The clock that the fixture gives the reports moves on this much at each reading, so that no box is held back and a
/// test sees every report that its code raises. The net's own tests run a clock of their own.
constexpr std::chrono::minutes kReportsApart{1};
} // namespace

CReportingTest::CReportingTest()
{
    SetMessageBoxHandler([this](const SMessageBox& box) {
        m_reports.push_back(box.text);
        return SMessageBox::EAnswer::Ok;
    });
    SetDebugOutputHandler([this](const char* text) { m_trace += text; });
    SetReportClock([time = std::chrono::steady_clock::time_point()]() mutable { return time += kReportsApart; });
}

CReportingTest::~CReportingTest()
{
    ExpectReports({});
    SetMessageBoxHandler({});
    SetDebugOutputHandler({});
    SetReportClock({});
}

void CReportingTest::ExpectReports(const std::vector<std::string>& texts)
{
    std::vector<testing::Matcher<std::string>> matchers;
    matchers.reserve(texts.size());
    for (const std::string& text : texts)
    {
        matchers.emplace_back(testing::HasSubstr(text));
    }
    EXPECT_THAT(m_reports, testing::ElementsAreArray(matchers));
    m_reports.clear();
}

CEngineTest::CEngineTest()
{
    StartEngine(m_sandbox, kHeapSize);
}

void CEngineTest::WriteDatabase(const std::string& name, const std::string& items)
{
    m_sandbox.Write("databases/" + name + ".xml", DatabaseXml(name, items));
    m_databaseNames.push_back(name);
    m_sandbox.Write("databases/database_list.xml", DatabaseListXml(m_databaseNames));
}

void PrintTo(const geString& text, std::ostream* stream)
{
    *stream << '"' << text << '"';
}

void glm::PrintTo(const vec2& vector, std::ostream* stream)
{
    *stream << '(' << vector.x << ", " << vector.y << ')';
}

void glm::PrintTo(const vec3& vector, std::ostream* stream)
{
    *stream << '(' << vector.x << ", " << vector.y << ", " << vector.z << ')';
}
