#pragma once

#include <Tarvel/SparseMatrix.h>

#include <glm/vec3.hpp>

#include <array>

class CGfxAndSoundComponent;

/// One cell of the drawing grid.
class TARVEL_API CBlock
{
public:
    /// Alpha is the fraction of a fixed step that has passed since the last one.
    void Draw(double alpha);

    const geVector<CGfxAndSoundComponent*>& GetComponents() const { return m_components; }

private:
    friend class CGridEntry;

    geVector<CGfxAndSoundComponent*> m_components;
};

/// Keyed by GridKeys, so that the order of the keys is the painter's order.
using CBlockMatrix = CSparseMatrix<CBlock, 4>;

/// The keys of a cell, outermost first: z, z-bias, y, x. Walked in ascending order they are the painter's order:
/// lower z first, then lower z-bias, then lower y, then lower x. The drawing takes the outermost level as its slabs.
constexpr std::array<std::int64_t, 4> GridKeys(std::int64_t x, std::int64_t y, std::int64_t z, std::int64_t zBias)
{
    return {z, zBias, y, x};
}

/// The nearest whole coordinates, halves away from zero. They saturate at 32 bits, and NaN gives 0.
TARVEL_API glm::ivec3 RoundToCell(const glm::vec3& position);

/// A sprite's place in the grid. It remembers where that is, so the sprite is in one cell at most, whatever has
/// happened to its entity since, and in none once it is destroyed.
class TARVEL_API CGridEntry
{
public:
    explicit CGridEntry(CGfxAndSoundComponent& sprite) : m_sprite(sprite) {}
    ~CGridEntry() { Remove(); }
    CGridEntry(const CGridEntry&) = delete;
    CGridEntry& operator=(const CGridEntry&) = delete;

    /// The matrix must outlive the entry's stay in it.
    void MoveTo(CBlockMatrix& matrix, const glm::ivec3& cell);
    void Remove();

    bool IsIn(const glm::ivec3& cell) const { return m_matrix && m_cell == cell; }

private:
    CBlock& GetBlock() const;

    CGfxAndSoundComponent& m_sprite;
    CBlockMatrix* m_matrix = nullptr;
    glm::ivec3 m_cell{0};
    int m_zBias = 0;
};
