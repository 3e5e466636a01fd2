/*
 * Drives real message boxes on a desktop of the tests' own: a second thread shows the box and
 * blocks in it, while the test finds the window, presses its button or closes it, and reads the
 * answer from the future.
 */
#include "support/Display.h"
#include "support/EngineTest.h"
#include "support/Process.h"

#include <Tarvel/Platform.h>

#include <future>

namespace
{
using EAnswer = SMessageBox::EAnswer;

/// With the real boxes, on a desktop of its own.
class MessageBoxTest : public CReportingTest
{
protected:
    MessageBoxTest()
    {
        StartDesktop();
        SetMessageBoxHandler({});
    }

    /// Shows the box on a thread of its own, and waits for its window.
    unsigned long Show(const SMessageBox& box)
    {
        // The box is copied into the lambda, because the thread may still use it after Show has
        // returned.
        m_answer = std::async(std::launch::async, [box] { return ShowMessageBox(box); });
        return WaitForWindow(box.caption);
    }

    // A future from std::async waits for its thread when destroyed, so a test must get its box
    // closed or it hangs.
    std::future<EAnswer> m_answer;
};

unsigned CountLightPixels(const sf::Image& image)
{
    unsigned light = 0;
    for (unsigned y = 0; y < image.getSize().y; ++y)
    {
        for (unsigned x = 0; x < image.getSize().x; ++x)
        {
            const sf::Color pixel = image.getPixel(x, y);
            // 450 of at most 765 is an average of 150 a channel, which parts light text from a
            // dark background.
            light += pixel.r + pixel.g + pixel.b > 450 ? 1 : 0;
        }
    }
    return light;
}
} // namespace

TEST_F(MessageBoxTest, ShowsTheReportUntilItsButtonIsPressed)
{
    const unsigned long window =
        Show({"Assert failed", "src/Core/Example.cpp(12): a report", SMessageBox::EButtons::Ok});
    ASSERT_NE(window, 0U);
    EXPECT_EQ(m_answer.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout) << "it waits";

    // The box draws itself some time after its window appears.
    sf::Image image;
    EXPECT_TRUE(WaitUntil([&] {
        image = TakeScreenshot(window);
        return CountLightPixels(image) > 100;
    })) << "the text and the button's label";
    EXPECT_LT(CountLightPixels(image), image.getSize().x * image.getSize().y / 10) << "on a dark box";

    RunCommand({"xdotool", "key", "Return"});
    EXPECT_EQ(m_answer.get(), EAnswer::Ok);
}

TEST_F(MessageBoxTest, AnswersCancelWhenTheQuestionIsClosed)
{
    const unsigned long window = Show({"Question", "Do you want to save changes?", SMessageBox::EButtons::YesNoCancel});
    ASSERT_NE(window, 0U);
    CloseWindow(window);
    EXPECT_EQ(m_answer.get(), EAnswer::Cancel);
}
