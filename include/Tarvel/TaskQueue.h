#pragma once

#include <Tarvel/Containers.h>

#include <functional>

/// What a task reads first, for the queue to fetch into the cache a few tasks ahead of its turn: a batch of tasks on
/// objects that the cache no longer holds would otherwise wait on each of them in turn.
struct STaskSubject
{
    /// Fetches what the stage reaches of the subject, without waiting on it. Stage 0 comes furthest ahead of the
    /// task, and each later one can read what the one before it fetched. The subject must stay readable until the task
    /// has run.
    void (*fetch)(const void* subject, int stage) = nullptr;
    const void* subject = nullptr;
};

/// Deferred work, first in, first out. It keeps one buffer for good, where a deque would litter the first-fit heap
/// with the holes of its freed blocks.
class CTaskQueue
{
public:
    /// How many tasks ahead of its turn each stage of a subject is fetched: ahead enough for a read from memory to
    /// arrive, near enough for the cache to keep what came.
    static constexpr std::size_t kStageDistances[] = {16, 12, 8, 4, 2};

    void Push(std::function<void()> task, STaskSubject subject = {}) { m_tasks.push_back({std::move(task), subject}); }

    /// Runs the tasks, those that they push included.
    void Drain()
    {
        while (m_next < m_tasks.size())
        {
            FetchAhead();
            const std::function<void()> task = std::move(m_tasks[m_next++].run);
            task();
        }
        m_tasks.clear();
        m_next = 0;
    }

private:
    void FetchAhead() const
    {
        int stage = 0;
        for (const std::size_t distance : kStageDistances)
        {
            if (m_next + distance < m_tasks.size())
            {
                if (const STaskSubject& ahead = m_tasks[m_next + distance].subject; ahead.fetch)
                {
                    ahead.fetch(ahead.subject, stage);
                }
            }
            ++stage;
        }
    }

    struct STask
    {
        std::function<void()> run;
        STaskSubject subject;
    };

    geVector<STask> m_tasks;
    std::size_t m_next = 0;
};
