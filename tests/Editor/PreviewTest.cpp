/*
 * Checks the animated preview in the archetype browser by the colours of captured pixels. The
 * stages wait for one colour after the other instead of counting frames, so the test doesn't hang
 * on exact timing. Red coming back after blue shows that the animation loops.
 */
#include "EditorTest.h"

namespace
{
/// An archetype whose sprite has two frames of 20 pixels, red and then blue, ten a second.
class PreviewTest : public CEditorTest
{
protected:
    PreviewTest()
    {
        WriteTexture("textures/lamp.png", {sf::Color::Red, sf::Color::Blue}, 20);
        WriteDatabase("ResourceSet", "<CResourceSet mName='Lamp'><mStates><CState mName='default' "
                                     "mSpritesheetPath='textures/lamp.png' mFrameWidth='20' mFrameHeight='20' "
                                     "mFrameCount='2' mFPS='10' mLoop='1'/></mStates></CResourceSet>");
        WriteDatabase("Archetype", ArchetypeXml("Lamp", "<CGfxAndSoundComponent mResourceSet='Lamp'/>"));
        WriteMainLayer("");
    }

    /// In the middle of the preview, offset by that many pixels.
    static sf::Color PreviewPixel(int offset)
    {
        const Rocket::Core::Element& preview = Field(*Rows("archetype_list").at(0));
        // The offset becomes unsigned in this sum, and a negative one wraps round to the right
        // result, such as 100 - 9 = 91.
        const auto x = static_cast<unsigned>(preview.GetAbsoluteLeft() + preview.GetClientWidth() / 2) + offset;
        const auto y = static_cast<unsigned>(preview.GetAbsoluteTop() + preview.GetClientHeight() / 2) + offset;
        return Capture().getPixel(x, y);
    }

    static Stage UntilPreviewIs(sf::Color colour)
    {
        // A centred frame reaches 10 pixels each way, so 9 lies just inside it and the 11 used by
        // the test just outside.
        return [=] { return PreviewPixel(-9) == colour && PreviewPixel(9) == colour; };
    }
};
} // namespace

TEST_F(PreviewTest, DrawsTheArchetypesSpriteAnimatedInTheMiddleOfItsCell)
{
    Play({Once([] { ClickOn(Get("archetypes_btn")); }), UntilPreviewIs(sf::Color::Red), UntilPreviewIs(sf::Color::Blue),
          UntilPreviewIs(sf::Color::Red), Once([] {
              EXPECT_NE(PreviewPixel(11), sf::Color::Red);
              EXPECT_NE(PreviewPixel(-11), sf::Color::Red);
          })});
}
