#include <Tarvel/WorldGrid.h>

#include <Tarvel/Components/GfxAndSoundComponent.h>

#include "Core/Math.h"

#include <algorithm>

void CBlock::Draw(double alpha)
{
    // Sorting a sorted cell could still swap its equals, which would flicker.
    if (!std::ranges::is_sorted(m_components, {}, &CGfxAndSoundComponent::GetZBias))
    {
        std::ranges::sort(m_components, {}, &CGfxAndSoundComponent::GetZBias);
    }
    for (CGfxAndSoundComponent* sprite : m_components)
    {
        sprite->Draw(alpha);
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
    GetBlock().m_components.push_back(&m_sprite);
}

void CGridEntry::Remove()
{
    if (m_matrix)
    {
        std::erase(GetBlock().m_components, &m_sprite);
        m_matrix = nullptr;
    }
}

CBlock& CGridEntry::GetBlock() const
{
    return m_matrix->GetLeaf(GridKeys(m_cell.x, m_cell.y, m_cell.z, m_zBias));
}
