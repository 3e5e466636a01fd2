#pragma once

#include <Tarvel/EngineHeap.h>
#include <Tarvel/SparseMatrix.h>

#include <glm/vec3.hpp>

#include <array>
#include <memory>
#include <span>

class CGfxAndSoundComponent;

/// One cell of the drawing grid.
class TARVEL_API CBlock
{
public:
    /// Alpha is the fraction of a fixed step that has passed since the last one. Sprites of equal z-bias are drawn in
    /// the order they were filed.
    void Draw(double alpha);

    /// In the order they were filed.
    std::span<CGfxAndSoundComponent* const> GetComponents() const;

    /// The slots that the cell holds room for on the engine heap.
    std::size_t GetRoom() const { return m_many ? m_many->sprites.capacity() : 0; }

private:
    friend class CGridEntry;

    /// The sprites of a cell that holds more than one. Holes are null. They are closed once they are half the list,
    /// before the list would grow, and before the sprites are read.
    struct SMany
    {
        TARVEL_HEAP_OPERATORS(SMany)

        geVector<CGfxAndSoundComponent*> sprites;
        std::size_t holes = 0;
    };

    /// Files the sprite last, and tells its entry where.
    void Add(CGfxAndSoundComponent& sprite);

    /// Leaves a hole at the slot, so that thousands of sprites on one spot leave it in time linear in their number.
    /// The list gives back its room as the sprites leave: past a few, it holds at most four times as many slots as
    /// sprites, and none once the cell is empty.
    void Erase(std::size_t slot);

    /// Whether no sprite is filed here, holes aside.
    bool IsEmpty() const { return !m_only && (!m_many || m_many->sprites.size() == m_many->holes); }

    /// Closes the holes, keeping the order, and tells each entry its new slot.
    void Compact() const;

    /// Tells each sprite's entry its slot, after the list has moved.
    void Renumber() const;

    /// The sprite of a cell that holds one, as most cells of a level do: the cell then takes nothing from the heap.
    /// A second sprite moves it to the list, at slot 0.
    CGfxAndSoundComponent* m_only = nullptr;

    /// Out of the cell, so that a cell is two pointers, and removing one from a level of the grid moves little.
    std::unique_ptr<SMany> m_many;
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
/// happened to its entity since, and in none once it is destroyed. The last sprite to leave a cell takes the cell out
/// of the grid, so that the grid's searches and walks meet only the cells that hold sprites, and its room is at most
/// twice theirs.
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
    friend class CBlock;

    std::array<std::int64_t, 4> GetKeys() const { return GridKeys(m_cell.x, m_cell.y, m_cell.z, m_zBias); }

    CGfxAndSoundComponent& m_sprite;
    CBlockMatrix* m_matrix = nullptr;
    glm::ivec3 m_cell{0};
    int m_zBias = 0;

    /// The sprite's index in its cell's list.
    std::size_t m_slot = 0;
};
