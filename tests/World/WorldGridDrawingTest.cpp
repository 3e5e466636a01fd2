/*
 * Checks by pixels that sprites are drawn where the world grid has them, and once each. Every test
 * writes a level of half-transparent sprites, plays it in a window and compares the colours at a
 * few points between steps. A second drawing would make a point brighter, and one left behind
 * would differ from the bare background.
 */
#include "support/WindowTest.h"

#include "Witness.h"

#include <Tarvel/Archive.h>
#include <Tarvel/Components/GfxAndSoundComponent.h>

#include <sstream>

namespace
{
constexpr unsigned kSpriteSize = 20;

/// White that lets half of the background through, so that a second drawing shows.
const sf::Color kVeil(255, 255, 255, 128);

class WorldGridDrawingTest : public CWindowTest
{
protected:
    WorldGridDrawingTest()
    {
        WriteTexture("veil.png", {kVeil}, kSpriteSize);
        // The frame's centre is the middle of its 20 pixels, so a sprite covers 10 to each side of
        // its entity.
        WriteDatabase("ResourceSet", "<CResourceSet mName='Veil'><mStates><CState mName='default' "
                                     "mSpritesheetPath='veil.png' mFrameWidth='20' mFrameHeight='20' mFrameCount='1' "
                                     "mFrameCenterX='10' mFrameCenterY='10'/></mStates></CResourceSet>");
    }

    static std::string VeilXml(const std::string& attributes)
    {
        return EntityXml(attributes, "<CGfxAndSoundComponent mResourceSet='Veil'/>");
    }

    /// Without filing the sprite again, as a reflected write does.
    static void SetZBias(std::uint64_t id, int zBias)
    {
        // Loading the component from XML sets the field alone, so the sprite stays filed where it
        // was.
        std::istringstream xml("<CGfxAndSoundComponent mZBias='" + std::to_string(zBias) + "'/>");
        CInputArchive(xml).LoadObject(Find(id)->GetComponent<CGfxAndSoundComponent>(), "CGfxAndSoundComponent");
    }

    static std::vector<std::uint64_t> FindAt(const glm::vec3& position)
    {
        IWorld& world = World();
        return GetIds(world.GetEntitiesAtPos(position, IWorld::EZBias{0}, IWorld::EZBias{100}));
    }

    /// In pixels from the middle of the window.
    static sf::Color GetPixel(int x, int y) { return Capture().getPixel(kWidth / 2 + x, kHeight / 2 + y); }
};
} // namespace

TEST_F(WorldGridDrawingTest, AnEntityThatIsMovedBeforeItsSpawnIsDrawnOnce)
{
    WriteLevel({{"main_LD", LayerXml("main_LD", VeilXml("m_entityId='1'"))}});
    std::uint64_t moved = 0;
    Play({NextStep(), Once([&] {
              Game().SetCameraCenter({0, 0});
              CEntity* copy = Find(1)->GetLayer()->AddEntityCopy(*Find(1), true);
              // The copy has not been spawned yet, so its spawn must not file it a second time,
              // nor where it was copied from.
              copy->SetPos({100, 0, 0});
              moved = copy->GetId();
          }),
          NextStep(), NextStep(), Once([&] {
              EXPECT_NE(GetPixel(0, 0), GetPixel(50, 0));
              // Drawn twice, the copy would be brighter than the original, which is drawn once.
              EXPECT_EQ(GetPixel(100, 0), GetPixel(0, 0));
              Entities().UnSpawnEntity(Entities().GetEntity(1));
          }),
          NextStep(), Once([&] {
              // With the original gone, the middle must be bare; a trace of the copy at its first
              // place would show now.
              EXPECT_EQ(GetPixel(0, 0), GetPixel(50, 0));
              // 105 lies within the 10 units that the sprite reaches from its centre at 100, while
              // 125 lies outside.
              EXPECT_THAT(GetIds(Entities().GetEntitiesAtScreenPos({105, 5})), testing::ElementsAre(moved));
              EXPECT_THAT(GetIds(Entities().GetEntitiesAtScreenPos({125, 5})), testing::IsEmpty());
          })});
}

TEST_F(WorldGridDrawingTest, AParallaxSlabBelowZeroMovesTheOtherWay)
{
    WriteLevel({{"sky", LayerXml("sky", VeilXml("m_entityId='1' mPos='0,0,-250'"), "mParallaxEnabled='1'")}});
    const auto aim = [] { Game().SetCameraCenter({200, 0}); };
    Play({NextStep(), Once(aim), NextStep(), NextStep(), Once([] {
              // The slab's view, 1000 units wide, is centred on x = -100.
              constexpr int kOffset = 100 * kWidth / 1000;
              // With the camera at 200, the sprite at x = 0 is 100 units to the right of the
              // view's centre. In a window 800 pixels wide that would be 80 pixels. Had the slab
              // moved along with the camera, the sprite would be on the left, where the next check
              // wants background.
              EXPECT_NE(GetPixel(kOffset, 0), GetPixel(0, 0));
              EXPECT_EQ(GetPixel(-kOffset, 0), GetPixel(0, 0));
          })});
}

TEST_F(WorldGridDrawingTest, ASpriteLeavesACellThatWasSortedForDrawing)
{
    WriteLevel({{"main_LD", LayerXml("main_LD", VeilXml("m_entityId='1'") + VeilXml("m_entityId='2'") +
                                                    VeilXml("m_entityId='3'"))}});
    Play({NextStep(), Once([] {
              Game().SetCameraCenter({0, 0});
              // The cell is drawn in the order 3, 2, 1 from now on.
              SetZBias(1, 30);
              SetZBias(2, 20);
          }),
          NextStep(), Once([] {
              // This sprite was filed last but is drawn first, so it must be found in the sorted
              // cell and not at the place where it was filed.
              Find(3)->SetPos({100, 0, 0});
          }),
          NextStep(), Once([] {
              EXPECT_THAT(FindAt({0, 0, 0}), testing::ElementsAre(2, 1));
              EXPECT_THAT(FindAt({100, 0, 0}), testing::ElementsAre(3));
              // Two veils over the background at 0, one at 100.
              EXPECT_GT(GetPixel(0, 0).r, GetPixel(100, 0).r);
              // Over black, one veil gives a red of about 128 and two give about 191, so the three
              // points tell two, one and no sprites apart.
              EXPECT_GT(GetPixel(100, 0).r, GetPixel(50, 0).r);
          })});
}
