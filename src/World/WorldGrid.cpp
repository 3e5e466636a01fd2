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
    Compact();
    // Equals keep the order they were filed in, so that they don't flicker.
    if (!std::ranges::is_sorted(m_components, {}, &CGfxAndSoundComponent::GetZBias))
    {
        std::ranges::stable_sort(m_components, {}, &CGfxAndSoundComponent::GetZBias);
        Renumber();
    }
    for (CGfxAndSoundComponent* sprite : m_components)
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
    Compact();
    return m_components;
}

void CBlock::Add(CGfxAndSoundComponent& sprite)
{
    if (!m_only && m_components.empty())
    {
        sprite.GetGridEntry().m_slot = 0;
        m_only = &sprite;
        return;
    }
    if (m_only)
    {
        m_components.push_back(std::exchange(m_only, nullptr));
    }
    // The list grows only when it has no holes, so that holes never make it take more room.
    if (m_components.size() == m_components.capacity())
    {
        Compact();
    }
    sprite.GetGridEntry().m_slot = m_components.size();
    m_components.push_back(&sprite);
}

void CBlock::Erase(std::size_t slot)
{
    if (m_only)
    {
        m_only = nullptr;
        return;
    }
    m_components[slot] = nullptr;
    ++m_holes;
    while (!m_components.empty() && !m_components.back())
    {
        m_components.pop_back();
        --m_holes;
    }
    if (2 * m_holes > m_components.size())
    {
        Compact();
    }
    // Shrinking once the list is a quarter full copies each sprite a constant number of times in all, as growing does.
    if (m_components.capacity() > std::max(kSlack * m_components.size(), kFewSlots))
    {
        Compact();
        m_components.shrink_to_fit();
    }
}

void CBlock::Compact() const
{
    if (m_holes == 0)
    {
        return;
    }
    std::erase(m_components, nullptr);
    Renumber();
    m_holes = 0;
}

void CBlock::Renumber() const
{
    for (std::size_t slot = 0; slot < m_components.size(); ++slot)
    {
        m_components[slot]->GetGridEntry().m_slot = slot;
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
