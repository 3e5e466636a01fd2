/*
 * Checks the engine's trace provider against sessions that the tests open themselves. A session
 * enables the provider, which then writes one event per marker until it is disabled, a write fails
 * or the session ends. The tests send markers through Tracer(), read the events back with
 * TakeEvents and compare what the provider prints on standard output when a call fails.
 */
#include "support/EngineTest.h"
#include "support/Process.h"

#include <Tarvel/EtwTracer.h>

#include <cstring>
#include <thread>

namespace
{
using namespace Tracing;

constexpr SGuid kControl = CEtwTracer::kControlGuid;

CEtwTracer& Tracer()
{
    return *CEtwTracer::GetInstance();
}

/// The number of events that one marker gives the session.
std::size_t CountEvents(const CSession& session)
{
    Tracer().Trace(L"Game Engine: Starting frame");
    // Taking the events empties the session, so the next count starts from none. Events left by
    // earlier traces would be counted here as well.
    return session.TakeEvents().size();
}

template <class T>
std::vector<std::byte> Bytes(const T& value)
{
    // Gives the value as it lies in memory, to be compared with the raw bytes of an event's field.
    const auto bytes = std::as_bytes(std::span(&value, 1));
    return {bytes.begin(), bytes.end()};
}

/// The provider registers with its first use.
class EtwTracerTest : public CReportingTest
{
protected:
    // Using the tracer here has the provider registered before a test's session tries to enable
    // it.
    EtwTracerTest() { Tracer(); }
};

using EtwRegistrationTest = CReportingTest;
} // namespace

TEST_F(EtwTracerTest, WritesOneEventPerMarkerWithTheFieldsOfTheEngine)
{
    const CSession session(10);
    EXPECT_EQ(CountEvents(session), 0U) << "before a session enables it";
    EXPECT_EQ(session.Enable(kControl, {.level = 4}), kSuccess);
    Tracer().Trace(L"CWorld::Draw start");
    Tracer().Trace(std::wstring(300, L'x'));
    const std::vector<SEvent> events = session.TakeEvents();
    ASSERT_EQ(events.size(), 2U);

    const SEventHeader& header = events[0].header;
    EXPECT_EQ(header.flags, 0x120000U);
    EXPECT_EQ(header.eventClass, (SGuid{0xB49D5931, 0xAD85, 0x4070, {0x12, 0x31, 0x3F, 0x81, 0xF1, 0x53, 0x28, 0x75}}));
    EXPECT_EQ(header.type, 1);
    EXPECT_EQ(header.version, 1);
    EXPECT_EQ(header.level, 4);

    // The event holds its text as UTF-16, so the expected bytes come from a char16_t string and
    // not from a wide one. The 18 characters take 36 bytes, and the last two bytes of the vector
    // stay zero as the terminator.
    const std::u16string message = u"CWorld::Draw start";
    std::vector<std::byte> text(2 * message.size() + 2);
    std::memcpy(text.data(), message.data(), 2 * message.size());
    const std::array<std::uint32_t, 3> second{4, 5, 6};
    const SGuid fifth{0x7C214FB1, 0x9CAC, 0x4B8D, {0xBA, 0xED, 0xB3, 0xED, 0xD1, 0xEE, 0xDD, 0x1E}};
    // The fields are compared in order. The text is the third of them, which is why the next check
    // reads index 2.
    EXPECT_EQ(events[0].fields, (std::vector{Bytes(std::uint32_t{32}), Bytes(second), text, Bytes(std::uint32_t{1}),
                                             Bytes(fifth), Bytes(std::uint32_t{1024})}));
    // Of the 300 characters 254 are left, which makes 2 * 254 + 2 = 510 bytes.
    EXPECT_EQ(events[1].fields.at(2).size(), 2U * 254 + 2) << "cut at 254 characters, with its terminating zero";
}

TEST_F(EtwTracerTest, WritesForLevelZeroAndFromLevelTwoOn)
{
    for (const auto& [level, count] :
         std::vector<std::pair<std::uint8_t, std::size_t>>{{0, 1}, {1, 0}, {2, 1}, {255, 1}})
    {
        // Each round has its own session. Its end at the bottom of the loop frees the provider,
        // which serves one session at a time, for the next round.
        const CSession session(10);
        EXPECT_EQ(session.Enable(kControl, {.level = level}), kSuccess);
        EXPECT_EQ(CountEvents(session), count) << int{level};
    }
}

TEST_F(EtwTracerTest, ServesTheFirstSessionUntilItDisablesOrEnds)
{
    auto first = std::make_unique<CSession>(10);
    const CSession second(10);
    first->Enable(kControl, {});
    // Enabling and disabling from the second session both report success and change nothing: the
    // marker still goes to the first session alone.
    EXPECT_EQ(second.Enable(kControl, {}), kSuccess);
    EXPECT_EQ(second.Disable(kControl), kSuccess);
    EXPECT_EQ(CountEvents(*first), 1U);
    EXPECT_TRUE(second.TakeEvents().empty());

    // The first session ends without disabling the provider. The second one's earlier request is
    // not remembered, so it gets nothing until it enables the provider again.
    first.reset();
    testing::internal::CaptureStdout();
    EXPECT_EQ(CountEvents(second), 0U);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "no write to the ended session is tried";
    second.Enable(kControl, {});
    EXPECT_EQ(CountEvents(second), 1U);
    second.Disable(kControl);
    EXPECT_EQ(CountEvents(second), 0U);
}

TEST_F(EtwTracerTest, TellsOfFailedQueriesAndWritesOnStandardOutput)
{
    // There is room for a single event, so that the second of two traces in a row fails further
    // down.
    const CSession session(1);
    testing::internal::CaptureStdout();
    // A nullopt makes the query for that value fail. The error comes back as the result of the
    // request, and the provider stays off.
    EXPECT_EQ(session.Enable(kControl, {.level = std::nullopt}), kErrorNotFound);
    EXPECT_EQ(CountEvents(session), 0U);
    EXPECT_EQ(session.Enable(kControl, {.flags = std::nullopt}), kErrorNotFound);
    EXPECT_EQ(CountEvents(session), 0U);

    // The handle 12345 belongs to no session, so enabling and disabling both fail at the lookup of
    // the logger and print a line each. Request 2 is neither of the two and is turned down without
    // a line.
    SControlRequest request{.session = 12345};
    std::uint32_t size = sizeof(request);
    EXPECT_EQ(CEtwTracer::ControlCallback(kEnableRequest, nullptr, &size, &request), kErrorInvalidHandle);
    EXPECT_EQ(CEtwTracer::ControlCallback(kDisableRequest, nullptr, &size, &request), kErrorInvalidHandle);
    EXPECT_EQ(CEtwTracer::ControlCallback(2, nullptr, &size, &request), kErrorInvalidParameter);

    EXPECT_EQ(session.Enable(kControl, {}), kSuccess);
    EXPECT_EQ(CountEvents(session), 1U);
    // The count above has emptied the session, so "fits" takes its one place and the write of
    // "full" fails with 8. TakeEvents then makes room again, yet the next marker is not tried, so
    // the output holds one TraceEvent line and not two.
    Tracer().Trace(L"fits");
    Tracer().Trace(L"full");
    EXPECT_EQ(session.TakeEvents().size(), 1U);
    EXPECT_EQ(CountEvents(session), 0U) << "off after the failed write";
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "GetTraceEnableLevel failed with, 1168.\n"
                                                      "GetTraceEnableFlags failed with, 1168.\n"
                                                      "GetTraceLoggerHandle failed. Error code is 6.\n"
                                                      "GetTraceLoggerHandle failed. Error code is 6.\n"
                                                      "TraceEvent() event failed with 8\n");
    session.Enable(kControl, {});
    EXPECT_EQ(CountEvents(session), 1U) << "until it is enabled again";
}

TEST_F(EtwRegistrationTest, NeverEnablesWhenItsRegistrationFails)
{
    // Taking the control GUID first makes the tracer's own registration fail with 183. That needs
    // a tracer not used before, so this test goes without EtwTracerTest, whose constructor uses
    // it.
    Handle registration = 0;
    ASSERT_EQ(RegisterProvider([](std::uint32_t, void*, std::uint32_t*, void*) { return kSuccess; }, nullptr, kControl,
                               registration),
              kSuccess);
    testing::internal::CaptureStdout();
    const CSession session(10);
    session.Enable(kControl, {});
    EXPECT_EQ(CountEvents(session), 0U);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "RegisterTraceGuids failed with 183\n");
}

TEST_F(EtwTracerTest, IsSwitchedFromAnotherThreadWhileTheGameTraces)
{
    const CSession session(1000);
    std::thread enabling([&] { EXPECT_EQ(session.Enable(kControl, {.level = 5}), kSuccess); });
    // The other thread may enable the provider between any two markers, so the test keeps tracing
    // until a marker gives an event. Joining before this wait would leave nothing running beside
    // the traces.
    EXPECT_TRUE(WaitUntil([&] { return CountEvents(session) == 1; }));
    enabling.join();

    std::thread disabling([&] { session.Disable(kControl); });
    EXPECT_TRUE(WaitUntil([&] { return CountEvents(session) == 0; }));
    disabling.join();
    // Once the thread has been joined, no later marker may get through.
    EXPECT_EQ(CountEvents(session), 0U);
}
