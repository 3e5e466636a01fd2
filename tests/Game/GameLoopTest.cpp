#include "support/WindowTest.h"

using GameLoopTest = CWindowTest;

TEST_F(GameLoopTest, HasTerminalsFromTheFirstStepOn)
{
    WriteLevel({{"main_LD", LayerXml("main_LD")}});
    EXPECT_EQ(Game().GetInputTerminalCount(), 0U);
    Play({NextStep(), Once([] {
              EXPECT_EQ(Game().GetInputTerminalCount(), 4U);
              EXPECT_EQ(Capture().getPixel(0, 0), sf::Color::Black);
          })});
}
