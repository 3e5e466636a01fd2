#include <Tarvel/World.h>

#include <Tarvel/EtwTracer.h>
#include <Tarvel/Game.h>
#include <Tarvel/Profiler.h>

namespace
{
/// A parallax slab at this z moves with the camera; one at z 0 stands still on the screen.
constexpr float kCameraDepth = 500.0f;

void DrawSlab(CBlockMatrix::Child& slab, float alpha)
{
    slab.ForEachLeaf([alpha](CBlock& block) { block.Draw(alpha); });
}

void DrawMainSlab(CBlockMatrix::Child& slab, float alpha)
{
    TARVEL_PROFILE("Main_Draw2");
    DrawSlab(slab, alpha);
}

void SetViewCenteredOn(sf::View view, const glm::vec2& center)
{
    view.setCenter(center.x, center.y);
    CGame::GetInstance()->SetWindowView(view);
}
} // namespace

void CWorld::Draw(float alpha)
{
    TARVEL_PROFILE("CWorld::Draw");
    const glm::vec2 camera = CGame::GetInstance()->GetInterpolatedCameraCenter(alpha);

    CEtwTracer::GetInstance()->Trace(L"CWorld::Draw start");
    DrawParallax(camera, alpha);
    CEtwTracer::GetInstance()->Trace(L"CWorld::Draw end");

    SetViewCenteredOn(CGame::GetInstance()->GetGameView(), camera);
    DrawMain(alpha);
}

void CWorld::DrawParallax(const glm::vec2& camera, float alpha)
{
    TARVEL_PROFILE("Parallax_Bg");
    m_parallaxBlocks.ForEach([&](std::int64_t z, CBlockMatrix::Child& slab) {
        // The default view: a slab shows 1000 by 1000 units, whatever the window's size.
        SetViewCenteredOn(sf::View(), camera * (static_cast<float>(z) / kCameraDepth));
        DrawSlab(slab, alpha);
    });
}

void CWorld::DrawMain(float alpha)
{
    TARVEL_PROFILE("Main_Draw");
    m_blocks.ForEach([alpha](std::int64_t /*z*/, CBlockMatrix::Child& slab) { DrawMainSlab(slab, alpha); });
}
