/*
 * Draws sprites in a real window and reads pixels back to check placement, mirroring, tint,
 * rotation, paint order and parallax. The fixture writes one sheet and the resource sets that cut
 * frames from it; a test writes a level of such sprites and hands Play a list of stages. Stages
 * run in order while the game runs, so entities are looked up inside them and not when the list is
 * built. A change to the camera or a sprite is followed by two steps before pixels are read, so
 * that it has been drawn.
 */
#include "support/WindowTest.h"

#include <Tarvel/Components/GfxAndSoundComponent.h>
#include <Tarvel/ResourceSet.h>

namespace
{
constexpr unsigned kCell = 20;

/// Sprites from a sheet of red, green and blue cells. The level's projection puts world (x, y) on the screen as
/// they are, and the camera looks at the origin.
class GfxAndSoundComponentTest : public CWindowTest
{
protected:
    GfxAndSoundComponentTest()
    {
        // The cells lie side by side: red from x 0, green from 20, blue from 40. A "Red" frame is
        // 40 wide and so shows the red cell with the green one to its right, which lets a test
        // tell left from right. "Empty" has a state without frames, and "Nameless" has no state
        // called "default".
        WriteTexture("sheet.png", {sf::Color::Red, sf::Color::Green, sf::Color::Blue}, kCell);
        WriteDatabase("ResourceSet", Set("Red", State("default", 0, 40, 20, 1, 10, 15)) +
                                         Set("Green", State("default", 20, 20, 20, 1, 10, 10)) +
                                         Set("Blue", State("default", 40, 20, 20, 1, 10, 10)) +
                                         Set("Empty", State("default", 0, 20, 20, 0, 10, 10)) +
                                         Set("Nameless", State("walk", 0, 20, 20, 1, 10, 10)));
    }

    static std::string State(const std::string& name, int x, int width, int height, int frames, int centreX,
                             int centreY)
    {
        return "<CState mName='" + name + "' mSpritesheetPath='sheet.png' mSpritesheetX='" + std::to_string(x) +
               "' mFrameWidth='" + std::to_string(width) + "' mFrameHeight='" + std::to_string(height) +
               "' mFrameCount='" + std::to_string(frames) + "' mFrameCenterX='" + std::to_string(centreX) +
               "' mFrameCenterY='" + std::to_string(centreY) + "' mFPS='1'/>";
    }

    static std::string Set(const std::string& name, const std::string& states)
    {
        return "<CResourceSet mName='" + name + "'><mStates>" + states + "</mStates></CResourceSet>";
    }

    static std::string Sprite(int id, const std::string& set, const std::string& position,
                              const std::string& attributes = {})
    {
        return EntityXml("m_entityId='" + std::to_string(id) + "' mPos='" + position + "'",
                         "<CGfxAndSoundComponent mResourceSet='" + set + "' " + attributes + "/>");
    }

    /// In pixels from the middle of the window.
    static sf::Color GetPixel(int x, int y) { return Capture().getPixel(kWidth / 2 + x, kHeight / 2 + y); }

    /// From a stage on, once the level is drawn.
    static void Check(const std::function<void()>& check)
    {
        Play({NextStep(), Once([] { Game().SetCameraCenter({0, 0}); }), NextStep(), NextStep(), Once(check)});
    }
};
} // namespace

TEST_F(GfxAndSoundComponentTest, PutsTheFrameCentreOnTheEntityMirroredAndTinted)
{
    WriteLevel(
        {{"main_LD", LayerXml("main_LD", Sprite(1, "Red", "0,0,0") + Sprite(2, "Red", "100,0,0", "mMirrored='1'") +
                                             Sprite(3, "Red", "-100,0,0"))}});
    const auto tint = [](bool selected) {
        // Find runs when the stage does, as the level is not loaded while the stages are being
        // listed.
        return Once([selected] { Find(3)->GetComponent<CGfxAndSoundComponent>()->SetSelected(selected); });
    };
    Play({NextStep(), Once([] {
              Game().SetCameraCenter({0, 0});
          }),
          tint(true), NextStep(), NextStep(), Once([] {
              // A 40 by 20 frame with its centre at (10, 15) covers x from -10 to 29 and y from
              // -15 to 4 around the entity. The first two pixels are opposite corners, and the
              // next three lie just outside.
              EXPECT_EQ(GetPixel(-10, -15), sf::Color::Red);
              EXPECT_EQ(GetPixel(29, 4), sf::Color::Green);
              EXPECT_EQ(GetPixel(-11, -15), sf::Color::Black);
              EXPECT_EQ(GetPixel(-10, -16), sf::Color::Black);
              EXPECT_EQ(GetPixel(30, 4), sf::Color::Black);
              // Mirroring swaps the colours inside the frame's rectangle but does not move it:
              // around x = 100 it still covers 90 to 129, now with green on the left and red on
              // the right. Flipped about the entity it would end at 109, and the pixel at 120
              // would be black.
              EXPECT_EQ(GetPixel(90, 0), sf::Color::Green);
              EXPECT_EQ(GetPixel(120, 0), sf::Color::Red);
              // A selected sprite is darkened, here from a red of 255 to 110. The last stage
              // checks that deselecting brings the full colour back.
              EXPECT_EQ(GetPixel(-110, 0), sf::Color(110, 0, 0));
          }),
          tint(false), NextStep(), NextStep(), Once([] { EXPECT_EQ(GetPixel(-110, 0), sf::Color::Red); })});
}

TEST_F(GfxAndSoundComponentTest, TurnsWithItsEntityAboutTheFrameCentre)
{
    WriteLevel({{"main_LD", LayerXml("main_LD", Sprite(1, "Red", "0,0,0", "mUseRotationAngle='1'"))}});
    Check([] {
        // At 0 degrees the art, which faces up, is turned a quarter clockwise about (10, 15): its left goes up.
        EXPECT_EQ(GetPixel(5, -5), sf::Color::Red);
        EXPECT_EQ(GetPixel(5, 20), sf::Color::Green);
        EXPECT_EQ(GetPixel(5, -12), sf::Color::Black);
        EXPECT_EQ(GetPixel(-8, 0), sf::Color::Black);
    });
}

TEST_F(GfxAndSoundComponentTest, WithoutAStateWithFramesItDrawsNothing)
{
    // Three ways to have nothing to draw: a state with no frames, a set with no "default" state,
    // and a set that does not exist.
    WriteLevel({{"main_LD", LayerXml("main_LD", Sprite(1, "Empty", "0,0,0") + Sprite(2, "Nameless", "50,0,0") +
                                                    Sprite(3, "Unknown", "-50,0,0"))}});
    Check([] {
        const sf::Image frame = Capture();
        // Frames in these sets are 20 pixels wide, so a sample at every fifth pixel of the middle
        // row could not miss one. The picture is captured once and then read many times.
        for (unsigned x = 0; x < kWidth; x += 5)
        {
            ASSERT_EQ(frame.getPixel(x, kHeight / 2), sf::Color::Black) << x;
        }
        EXPECT_EQ(Find(1)->GetComponent<CGfxAndSoundComponent>()->GetCurrentStateDuration(), 0.0f);
        EXPECT_EQ(Find(2)->GetComponent<CGfxAndSoundComponent>()->GetCurrentState(), nullptr);
    });
}

TEST_F(GfxAndSoundComponentTest, PaintsLowerZThenLowerBiasThenLowerYThenLowerXFirst)
{
    // Each group of overlapping sprites isolates one rule. In the pairs 4 and 5, 6 and 7, and 8
    // and 9, the sprite that ends on top comes first in the level, so load order cannot explain
    // the result.
    const std::string sprites =
        Sprite(1, "Green", "0,0,0") + Sprite(2, "Blue", "0,0,0", "mZBias='20'") +
        Sprite(3, "Red", "0,4,0", "mZBias='0'") + Sprite(4, "Green", "100,4,0") + Sprite(5, "Blue", "100,0,0") +
        Sprite(6, "Blue", "-100,0,1", "mZBias='0'") + Sprite(7, "Red", "-100,0,0") + Sprite(8, "Green", "200,6,0") +
        Sprite(9, "Blue", "206,0,0") + Sprite(10, "Green", "300,0,0") + Sprite(11, "Blue", "306,0,0");
    WriteLevel({{"main_LD", LayerXml("main_LD", sprites)}});
    Check([] {
        // Blue has the highest bias and covers red, although red's y of 4 is higher: bias is
        // compared before y.
        EXPECT_EQ(GetPixel(0, 0), sf::Color::Blue);
        EXPECT_EQ(GetPixel(100, 5), sf::Color::Green);
        EXPECT_EQ(GetPixel(100, -8), sf::Color::Blue);
        // Blue's z of 1 wins although its bias is set to 0: z is compared before bias.
        EXPECT_EQ(GetPixel(-100, 0), sf::Color::Blue);
        EXPECT_EQ(GetPixel(203, 3), sf::Color::Green) << "the lower y first, though its x is lower too";
        EXPECT_EQ(GetPixel(303, 0), sf::Color::Blue);
    });
}

TEST_F(GfxAndSoundComponentTest, AParallaxSlabFollowsTheCameraInProportionToItsHeight)
{
    WriteLevel(
        {{"sky", LayerXml("sky", Sprite(1, "Red", "0,0,250") + Sprite(2, "Blue", "200,0,500"), "mParallaxEnabled='1'")},
         {"main_LD", LayerXml("main_LD", Sprite(3, "Green", "200,100,0"))}});
    Play({NextStep(), Once([] {
              Game().SetCameraCenter({200, 0});
          }),
          NextStep(), NextStep(), Once([] {
              // The slabs' views are 1000 units square, the window 800 by 600 pixels.
              EXPECT_EQ(GetPixel(-100 * kWidth / 1000, 0), sf::Color::Red);
              EXPECT_EQ(GetPixel(0, 0), sf::Color::Blue);
              // The main layer is not scaled: y = 100 stays at pixel 100. Squeezed like a slab, at
              // 600 pixels to 1000 units, it would appear at 60.
              EXPECT_EQ(GetPixel(0, 100), sf::Color::Green);
              EXPECT_EQ(GetPixel(0, 60), sf::Color::Black);
          })});
}
