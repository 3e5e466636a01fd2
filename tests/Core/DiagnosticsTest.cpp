/*
 * Checks how a failure is formatted, where it is sent and how it is cut. A failure goes to
 * standard error and to a message box handler, and the tests look at both: the first through
 * gtest's capture, the second through a handler of their own or the fixture's m_reports. A report
 * starts with its file and line, so the tests work out the line from __LINE__ right beside the
 * macro. The last test covers tracing, whose text the fixture collects in m_trace.
 */
#include "support/EngineTest.h"

#include <Tarvel/Diagnostics.h>
#include <Tarvel/Platform.h>

#include <climits>

using DiagnosticsTest = CEngineTest;

TEST_F(DiagnosticsTest, FormatsFileLineAndMessage)
{
    EXPECT_EQ(ErrorFormat("src/Allocator/FreeListAllocator.cpp", 87, "can not deallocate null pointer"),
              "src/Allocator/FreeListAllocator.cpp(87): can not deallocate null pointer");
    EXPECT_EQ(ErrorFormat("f", -3, "%d of %s", 5, "x"), "f(-3): 5 of x");
    // INT_MIN has the longest decimal form of an int, 11 characters with its sign. An empty
    // message leaves the place standing alone.
    EXPECT_EQ(ErrorFormat("f", INT_MIN, "%s", ""), "f(-2147483648): ");
    const std::string longMessage(20000, 'm');
    // At most 16383 characters of the message are kept, and the place does not count towards them:
    // the six of "f(1): " come on top.
    const geString text = ErrorFormat("f", 1, "%s", longMessage.c_str());
    EXPECT_EQ(text.substr(0, 6), "f(1): ");
    EXPECT_EQ(text.substr(6), geString(16383, 'm'));
}

TEST_F(DiagnosticsTest, ReportsToTheHandlerAndStandardErrorAndGoesOn)
{
    std::vector<SMessageBox> boxes;
    SetMessageBoxHandler([&](const SMessageBox& box) {
        boxes.push_back(box);
        return SMessageBox::EAnswer::Ok;
    });
    testing::internal::CaptureStderr();
    // The macro reports the line it stands on, so the two lines must stay next to each other.
    const int line = __LINE__ + 1;
    TARVEL_FAIL("value %d", 5);
    const std::string expected =
        std::string("tests/Core/DiagnosticsTest.cpp(").append(std::to_string(line)).append("): value 5");
    // Standard error gets a line break at the end that the box's text does not have.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string(expected).append("\n"));
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes[0].caption, "Assert failed");
    EXPECT_EQ(boxes[0].text, expected);
    EXPECT_EQ(boxes[0].buttons, SMessageBox::EButtons::Ok);

    // A check gives back its condition and reports only a false one, so these two add a single box
    // to the one from TARVEL_FAIL.
    EXPECT_TRUE(TARVEL_CHECK(true, "never"));
    EXPECT_FALSE(TARVEL_CHECK(1 > 2, "checked"));
    EXPECT_EQ(boxes.size(), 2U);
}

TEST_F(DiagnosticsTest, ABoxShowsALongTextOnOneLineCutAndStandardErrorHasItWhole)
{
    const int line = __LINE__ + 1;
    // With the macro inside one lambda, each case fails on the same line and one place serves them
    // all.
    const auto fail = [](const std::string& message) { TARVEL_FAIL("%s", message.c_str()); };
    std::string place = "tests/Core/DiagnosticsTest.cpp(";
    place.append(std::to_string(line)).append("): ");
    const std::string ellipsis = "\u2026";
    // A box shows at most 600 bytes, place included, and the ellipsis takes three of them in
    // UTF-8. A message of room + 3 bytes therefore still fits whole, while one byte more cuts it
    // to room bytes and the ellipsis.
    const std::size_t room = 600 - place.size() - ellipsis.size();
    const auto text = [](std::size_t count, char letter, std::string_view tail) {
        return std::string(count, letter).append(tail);
    };
    // Each case: the message, and what the box shows of it after the place.
    const std::pair<std::string, std::string> cases[] = {
        {"short", "short"},
        {"a\nline\tbreak\x1B", "a line break "},
        {text(room + ellipsis.size(), 'w', ""), text(room + ellipsis.size(), 'w', "")},
        {text(room + ellipsis.size() + 1, 'w', ""), text(room, 'w', ellipsis)},
        // A cut that would fall inside the two bytes of an e acute falls before it.
        {text(room - 1, 'a', "\u00e9zzzz"), text(room - 1, 'a', ellipsis)},
        {text(room - 2, 'a', "\u00e9zzzz"), text(room - 2, 'a', "\u00e9\u2026")},
    };
    // Control characters become one space each in the box. An e acute after room - 1 letters would
    // end one byte past the room and is dropped; after room - 2 it just fits.
    for (const auto& [message, shown] : cases)
    {
        testing::internal::CaptureStderr();
        fail(message);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string(place).append(message).append("\n"));
        ASSERT_EQ(m_reports.size(), 1U);
        EXPECT_EQ(m_reports[0], std::string(place).append(shown)) << message.size();
        m_reports.clear();
    }
}

TEST_F(DiagnosticsTest, WithoutADisplayOrAHandlerWritesOnlyToStandardError)
{
    SetMessageBoxHandler({});
    // With no one to answer the question, it comes back as Cancel.
    EXPECT_EQ(ShowMessageBox({"Question", "Save?", SMessageBox::EButtons::YesNoCancel}), SMessageBox::EAnswer::Cancel);
    testing::internal::CaptureStderr();
    TARVEL_FAIL("no box");
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::EndsWith("): no box\n"));
}

TEST_F(DiagnosticsTest, TracesLinesCutToTheirBufferOnlyWhenSomeoneListens)
{
    TraceImpl("%s=%d", "frame", 3);
    // Wide text arrives as UTF-8, so the e acute becomes the bytes C3 A9.
    TraceImpl(L"%ls %d", L"wide \u00e9", 4);
    const std::string longText(2000, 't');
    // Of the 2000 letters 1023 are kept, and the line break is added after the cut.
    TraceImpl("%s", longText.c_str());
    EXPECT_EQ(m_trace, std::string("frame=3\nwide \xC3\xA9 4\n").append(1023, 't').append("\n"));

    SetDebugOutputHandler({});
    testing::internal::CaptureStderr();
    TraceImpl("unheard");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "no debugger is attached";
}
