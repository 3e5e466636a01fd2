#pragma once

#include <Tarvel/Containers.h>

#include <functional>

/// Deferred work, first in, first out. It keeps one buffer for good, where a deque would litter the first-fit heap
/// with the holes of its freed blocks.
class CTaskQueue
{
public:
    void Push(std::function<void()> task) { m_tasks.push_back(std::move(task)); }

    /// Runs the tasks, those that they push included.
    void Drain()
    {
        while (m_next < m_tasks.size())
        {
            const std::function<void()> task = std::move(m_tasks[m_next++]);
            task();
        }
        m_tasks.clear();
        m_next = 0;
    }

private:
    geVector<std::function<void()>> m_tasks;
    std::size_t m_next = 0;
};
