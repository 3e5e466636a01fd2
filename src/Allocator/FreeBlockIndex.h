#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

/// The free blocks of one heap, by address, in a balanced tree (a treap) in which each node also knows the largest
/// block beneath it. It finds the block before an address, and the first block in address order that a request fits,
/// in time that grows with the logarithm of the number of blocks rather than with the number itself. It mirrors the
/// heap's own list and changes nothing in the heap's area; its nodes live on the process heap, and `Insert` throws
/// std::bad_alloc when no room for one can be had.
class CFreeBlockIndex
{
public:
    struct SBlock
    {
        std::byte* address = nullptr;
        std::uint64_t size = 0;
    };

    void Insert(std::byte* address, std::uint64_t size);
    void Erase(const std::byte* address);
    /// Moves the block at `address` to `newAddress` with a new size; no other block may lie between the two.
    void Change(const std::byte* address, std::byte* newAddress, std::uint64_t newSize);

    /// The last block that starts below the address; a null address when there is none.
    SBlock Before(const std::byte* address) const;

    /// Why the index doesn't mirror the blocks of the list, given in address order, or isn't the tree that its
    /// operations keep: a block missing, added or of another size, a node whose largest block is not the largest of
    /// its subtree, a child of higher priority than its parent, or a node neither in the tree nor free for reuse.
    /// Empty when it is sound. It visits every node.
    std::string Check(std::span<const SBlock> listed) const;

    /// The first block, in address order, of at least `minimum` bytes for which `fits(block)` holds; a null address
    /// when there is none. Each block that is large enough but doesn't fit adds a logarithmic search of its own.
    template <class Fits>
    SBlock FirstFit(std::uint64_t minimum, const Fits& fits) const
    {
        const std::uint32_t node = FindFirst(m_root, minimum, fits);
        return node == kNone ? SBlock{} : m_nodes[node].block;
    }

private:
    /// A test's way to put in the faults that Check must find, which no sequence of operations makes.
    friend struct SFreeBlockIndexFaults;

    static constexpr std::uint32_t kNone = UINT32_MAX;

    struct SNode
    {
        SBlock block;
        /// The largest block in the subtree of this node.
        std::uint64_t largest = 0;
        std::uint32_t priority = 0;
        /// For a node that is not in use, `left` links the next one not in use.
        std::uint32_t left = kNone;
        std::uint32_t right = kNone;
    };

    template <class Fits>
    std::uint32_t FindFirst(std::uint32_t node, std::uint64_t minimum, const Fits& fits) const
    {
        while (node != kNone && m_nodes[node].largest >= minimum)
        {
            const SNode& current = m_nodes[node];
            if (const std::uint32_t inLeft = FindFirst(current.left, minimum, fits); inLeft != kNone)
            {
                return inLeft;
            }
            if (current.block.size >= minimum && fits(current.block))
            {
                return node;
            }
            node = current.right;
        }
        return kNone;
    }

    /// Checks the subtree against the listed blocks from `next` on, in address order, and moves `next` past them;
    /// returns its largest block.
    std::uint64_t CheckSubtree(std::uint32_t node, std::span<const SBlock> listed, std::size_t& next,
                               std::string& problem) const;

    std::uint32_t NewNode(std::byte* address, std::uint64_t size);
    void Refresh(std::uint32_t node);
    /// Into the nodes below the address, and the others.
    std::pair<std::uint32_t, std::uint32_t> Split(std::uint32_t node, const std::byte* address);
    /// Every node of `left` lies below every node of `right`.
    std::uint32_t Merge(std::uint32_t left, std::uint32_t right);
    std::uint32_t Erase(std::uint32_t node, const std::byte* address);
    void Change(std::uint32_t node, const std::byte* address, std::byte* newAddress, std::uint64_t newSize);

    std::vector<SNode> m_nodes;
    std::uint32_t m_root = kNone;
    std::uint32_t m_unused = kNone;
    /// The priorities are drawn from a fixed sequence, so that a heap behaves the same in every run.
    std::uint32_t m_seed = 2463534242U;
};
