#include "Allocator/FreeBlockIndex.h"

#include <algorithm>
#include <new>

void CFreeBlockIndex::Insert(std::byte* address, std::uint64_t size)
{
    const std::uint32_t node = NewNode(address, size);
    const auto [below, above] = Split(m_root, address);
    m_root = Merge(Merge(below, node), above);
}

void CFreeBlockIndex::Erase(const std::byte* address)
{
    m_root = Erase(m_root, address);
}

void CFreeBlockIndex::Change(const std::byte* address, std::byte* newAddress, std::uint64_t newSize)
{
    Change(m_root, address, newAddress, newSize);
}

CFreeBlockIndex::SBlock CFreeBlockIndex::Before(const std::byte* address) const
{
    SBlock before;
    for (std::uint32_t node = m_root; node != kNone;)
    {
        const SNode& current = m_nodes[node];
        if (current.block.address < address)
        {
            before = current.block;
            node = current.right;
        }
        else
        {
            node = current.left;
        }
    }
    return before;
}

std::string CFreeBlockIndex::Check(std::span<const SBlock> listed) const
{
    std::string problem;
    std::size_t next = 0;
    CheckSubtree(m_root, listed, next, problem);
    if (problem.empty() && next != listed.size())
    {
        problem = "the index holds " + std::to_string(next) + " blocks, the list " + std::to_string(listed.size());
    }
    std::size_t unused = 0;
    for (std::uint32_t node = m_unused; node != kNone && unused <= m_nodes.size(); node = m_nodes[node].left)
    {
        ++unused;
    }
    if (problem.empty() && next + unused != m_nodes.size())
    {
        problem = "of the index's " + std::to_string(m_nodes.size()) + " nodes, " + std::to_string(next) +
                  " are in the tree and " + std::to_string(unused) + " free for reuse";
    }
    return problem;
}

std::uint64_t CFreeBlockIndex::CheckSubtree(std::uint32_t node, std::span<const SBlock> listed, std::size_t& next,
                                            std::string& problem) const
{
    if (node == kNone || !problem.empty())
    {
        return 0;
    }
    const SNode& current = m_nodes[node];
    for (const std::uint32_t child : {current.left, current.right})
    {
        if (child != kNone && m_nodes[child].priority > current.priority)
        {
            problem = "a child of the node of block " + std::to_string(next) + " has a higher priority";
        }
    }
    const std::uint64_t left = CheckSubtree(current.left, listed, next, problem);
    const std::size_t place = next++;
    if (problem.empty() && (place >= listed.size() || listed[place].address != current.block.address ||
                            listed[place].size != current.block.size))
    {
        problem = "block " + std::to_string(place) + " of the index is not that of the list";
    }
    const std::uint64_t right = CheckSubtree(current.right, listed, next, problem);
    const std::uint64_t largest = std::max({current.block.size, left, right});
    if (problem.empty() && current.largest != largest)
    {
        problem = "the node of block " + std::to_string(place) + " says that the largest block of its subtree has " +
                  std::to_string(current.largest) + " bytes, not " + std::to_string(largest);
    }
    return largest;
}

std::uint32_t CFreeBlockIndex::NewNode(std::byte* address, std::uint64_t size)
{
    std::uint32_t node = m_unused;
    if (node != kNone)
    {
        m_unused = m_nodes[node].left;
    }
    else
    {
        if (m_nodes.size() >= kNone)
        {
            throw std::bad_alloc();
        }
        m_nodes.emplace_back();
        node = static_cast<std::uint32_t>(m_nodes.size() - 1);
    }
    // Marsaglia's xorshift.
    m_seed ^= m_seed << 13U;
    m_seed ^= m_seed >> 17U;
    m_seed ^= m_seed << 5U;
    m_nodes[node] = SNode{.block = {address, size}, .largest = size, .priority = m_seed};
    return node;
}

void CFreeBlockIndex::Refresh(std::uint32_t node)
{
    SNode& current = m_nodes[node];
    current.largest = current.block.size;
    for (const std::uint32_t child : {current.left, current.right})
    {
        if (child != kNone)
        {
            current.largest = std::max(current.largest, m_nodes[child].largest);
        }
    }
}

std::pair<std::uint32_t, std::uint32_t> CFreeBlockIndex::Split(std::uint32_t node, const std::byte* address)
{
    if (node == kNone)
    {
        return {kNone, kNone};
    }
    SNode& current = m_nodes[node];
    if (current.block.address < address)
    {
        const auto [below, above] = Split(current.right, address);
        current.right = below;
        Refresh(node);
        return {node, above};
    }
    const auto [below, above] = Split(current.left, address);
    current.left = above;
    Refresh(node);
    return {below, node};
}

std::uint32_t CFreeBlockIndex::Merge(std::uint32_t left, std::uint32_t right)
{
    if (left == kNone || right == kNone)
    {
        return left == kNone ? right : left;
    }
    if (m_nodes[left].priority > m_nodes[right].priority)
    {
        m_nodes[left].right = Merge(m_nodes[left].right, right);
        Refresh(left);
        return left;
    }
    m_nodes[right].left = Merge(left, m_nodes[right].left);
    Refresh(right);
    return right;
}

std::uint32_t CFreeBlockIndex::Erase(std::uint32_t node, const std::byte* address)
{
    if (node == kNone)
    {
        return kNone;
    }
    SNode& current = m_nodes[node];
    if (address < current.block.address)
    {
        current.left = Erase(current.left, address);
    }
    else if (current.block.address < address)
    {
        current.right = Erase(current.right, address);
    }
    else
    {
        const std::uint32_t replacement = Merge(current.left, current.right);
        current.left = m_unused;
        m_unused = node;
        return replacement;
    }
    Refresh(node);
    return node;
}

void CFreeBlockIndex::Change(std::uint32_t node, const std::byte* address, std::byte* newAddress, std::uint64_t newSize)
{
    if (node == kNone)
    {
        return;
    }
    SNode& current = m_nodes[node];
    if (address < current.block.address)
    {
        Change(current.left, address, newAddress, newSize);
    }
    else if (current.block.address < address)
    {
        Change(current.right, address, newAddress, newSize);
    }
    else
    {
        current.block = {newAddress, newSize};
    }
    Refresh(node);
}
