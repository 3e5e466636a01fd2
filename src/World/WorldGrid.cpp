#include <Tarvel/WorldGrid.h>

#include <Tarvel/Components/GfxAndSoundComponent.h>

#include "Core/Math.h"

#include <algorithm>

void CBlock::Draw(double alpha)
{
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

const geVector<CGfxAndSoundComponent*>& CBlock::GetComponents() const
{
    Compact();
    return m_components;
}

void CBlock::Add(CGfxAndSoundComponent& sprite)
{
    // The list grows only when it has no holes, so it takes no more room than the cell's sprites have ever needed.
    if (m_components.size() == m_components.capacity())
    {
        Compact();
    }
    sprite.GetGridEntry().m_slot = m_components.size();
    m_components.push_back(&sprite);
}

void CBlock::Erase(std::size_t slot)
{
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
    GetBlock().Add(m_sprite);
}

void CGridEntry::Remove()
{
    if (m_matrix)
    {
        GetBlock().Erase(m_slot);
        m_matrix = nullptr;
    }
}

CBlock& CGridEntry::GetBlock() const
{
    return m_matrix->GetLeaf(GridKeys(m_cell.x, m_cell.y, m_cell.z, m_zBias));
}
