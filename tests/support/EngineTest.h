#pragma once

#include "harness/DataFiles.h"
#include "harness/Engine.h"

#include <Tarvel/Containers.h>

#include <gmock/gmock.h>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <ostream>

/// Collects the engine's assertion reports and trace. A report that the test doesn't expect fails it.
class CReportingTest : public testing::Test
{
protected:
    CReportingTest();
    ~CReportingTest() override;

    /// Expects the reports since the last call to be one for each text, in order, each containing its text.
    void ExpectReports(const std::vector<std::string>& texts);

    std::vector<std::string> m_reports;
    std::string m_trace;
};

/// An engine with its heap, an empty application root and no display.
class CEngineTest : public CReportingTest
{
protected:
    static constexpr std::uint64_t kHeapSize = std::uint64_t{64} << 20;

    CEngineTest();

    /// Writes a database of these items, as XML, and enters it in the list. It is not loaded.
    void WriteDatabase(const std::string& name, const std::string& items);

    CSandbox m_sandbox;

private:
    std::vector<std::string> m_databaseNames;
};

// For GoogleTest's messages.
void PrintTo(const geString& text, std::ostream* stream);

namespace glm
{
void PrintTo(const vec2& vector, std::ostream* stream);
void PrintTo(const vec3& vector, std::ostream* stream);
} // namespace glm
