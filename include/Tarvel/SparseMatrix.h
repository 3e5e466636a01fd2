#pragma once

#include <Tarvel/Containers.h>

#include <cstdint>
#include <span>
#include <type_traits>

/// An ordered map from signed keys to T, nested N deep. Each level is a balanced tree, so that a key is found, added or
/// removed in time logarithmic in the keys of its level, whatever order they come in. A child is never moved: a
/// reference to it holds until its key is removed.
template <class T, int N>
class CSparseMatrix
{
public:
    using Child = std::conditional_t<N == 1, T, CSparseMatrix<T, N - 1>>;

    /// Creates the child when it is absent.
    Child& operator[](std::int64_t key) { return m_children[key]; }

    /// Null when absent.
    Child* Find(std::int64_t key)
    {
        const auto child = m_children.find(key);
        return child != m_children.end() ? &child->second : nullptr;
    }

    bool IsEmpty() const { return m_children.empty(); }

    /// The leaf under the keys, outermost first; what is absent on the way is created.
    T& GetLeaf(std::span<const std::int64_t, N> keys)
    {
        Child& child = (*this)[keys.front()];
        if constexpr (N == 1)
        {
            return child;
        }
        else
        {
            return child.GetLeaf(keys.template last<N - 1>());
        }
    }

    /// Null when absent.
    T* FindLeaf(std::span<const std::int64_t, N> keys)
    {
        Child* child = Find(keys.front());
        if constexpr (N == 1)
        {
            return child;
        }
        else
        {
            return child ? child->FindLeaf(keys.template last<N - 1>()) : nullptr;
        }
    }

    /// Removes the leaf under the keys, if there is one, and with it each level that it leaves without a key, so that
    /// the matrix holds no more than what is in it now.
    void EraseLeaf(std::span<const std::int64_t, N> keys)
    {
        const auto child = m_children.find(keys.front());
        if (child == m_children.end())
        {
            return;
        }
        if constexpr (N > 1)
        {
            child->second.EraseLeaf(keys.template last<N - 1>());
            if (!child->second.IsEmpty())
            {
                return;
            }
        }
        m_children.erase(child);
    }

    /// Calls the function on every leaf, in ascending order of the keys, the outermost first.
    template <class Function>
    void ForEachLeaf(Function&& function)
    {
        for (auto& [key, child] : m_children)
        {
            if constexpr (N == 1)
            {
                function(child);
            }
            else
            {
                child.ForEachLeaf(function);
            }
        }
    }

    /// The entries, each a key and its child, in ascending key order.
    auto begin() { return m_children.begin(); }
    auto end() { return m_children.end(); }

private:
    geMap<std::int64_t, Child> m_children;
};
