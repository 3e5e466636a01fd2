#include <Tarvel/WorldGrid.h>

#include <Tarvel/Components/GfxAndSoundComponent.h>

#include "Core/Math.h"

#include <algorithm>
#include <utility>

namespace
{
/// A cell's list gives room back once it has more than this many times as many slots as sprites, and more than a few.
constexpr std::size_t kSlack = 4;
constexpr std::size_t kFewSlots = 16;
} // namespace

void CBlock::Draw(double alpha)
{
    if (m_only)
    {
        m_only->Draw(alpha);
        return;
    }
    if (!m_many)
    {
        return;
    }
    Compact();
    // Equals keep the order they were filed in, so that they don't flicker.
    geVector<CGfxAndSoundComponent*>& sprites = m_many->sprites;
    if (!std::ranges::is_sorted(sprites, {}, &CGfxAndSoundComponent::GetZBias))
    {
        std::ranges::stable_sort(sprites, {}, &CGfxAndSoundComponent::GetZBias);
        Renumber();
    }
    for (CGfxAndSoundComponent* sprite : sprites)
    {
        sprite->Draw(alpha);
    }
}

std::span<CGfxAndSoundComponent* const> CBlock::GetComponents() const
{
    if (m_only)
    {
        return {&m_only, 1};
    }
    if (!m_many)
    {
        return {};
    }
    Compact();
    return m_many->sprites;
}

void CBlock::Add(CGfxAndSoundComponent& sprite)
{
    if (!m_only && !m_many)
    {
        sprite.GetGridEntry().m_slot = 0;
        m_only = &sprite;
        return;
    }
    if (!m_many)
    {
        m_many = std::make_unique<SMany>();
    }
    geVector<CGfxAndSoundComponent*>& sprites = m_many->sprites;
    if (m_only)
    {
        sprites.push_back(std::exchange(m_only, nullptr));
    }
    // The list grows only when it has no holes, so that holes never make it take more room.
    if (sprites.size() == sprites.capacity())
    {
        Compact();
    }
    sprite.GetGridEntry().m_slot = sprites.size();
    sprites.push_back(&sprite);
}

void CBlock::Erase(std::size_t slot)
{
    if (m_only)
    {
        m_only = nullptr;
        return;
    }
    geVector<CGfxAndSoundComponent*>& sprites = m_many->sprites;
    std::size_t& holes = m_many->holes;
    sprites[slot] = nullptr;
    ++holes;
    while (!sprites.empty() && !sprites.back())
    {
        sprites.pop_back();
        --holes;
    }
    if (sprites.empty())
    {
        m_many.reset();
        return;
    }
    if (2 * holes > sprites.size())
    {
        Compact();
    }
    // Shrinking once the list is a quarter full copies each sprite a constant number of times in all, as growing does.
    if (sprites.capacity() > std::max(kSlack * sprites.size(), kFewSlots))
    {
        Compact();
        sprites.shrink_to_fit();
    }
}

void CBlock::Compact() const
{
    if (!m_many || m_many->holes == 0)
    {
        return;
    }
    std::erase(m_many->sprites, nullptr);
    Renumber();
    m_many->holes = 0;
}

void CBlock::Renumber() const
{
    for (std::size_t slot = 0; slot < m_many->sprites.size(); ++slot)
    {
        m_many->sprites[slot]->GetGridEntry().m_slot = slot;
    }
}

glm::ivec3 RoundToCell(const glm::vec3& position)
{
    // Exact, because the sum is taken in double precision.
    const auto round = [](double value) { return TruncateSaturated<int>(value + std::copysign(0.5, value)); };
    return {round(position.x), round(position.y), round(position.z)};
}

void CGridEntry::MoveTo(CBlockMatrix& matrix, const glm::ivec3& cell)
{
    Remove();
    m_matrix = &matrix;
    m_cell = cell;
    m_zBias = m_sprite.GetZBias();
    matrix.GetLeaf(GetKeys()).Add(m_sprite);
}

void CGridEntry::Remove()
{
    if (!m_matrix)
    {
        return;
    }
    m_matrix->EraseLeafIf(GetKeys(), [this](CBlock& block) {
        block.Erase(m_slot);
        return block.IsEmpty();
    });
    m_matrix = nullptr;
}
