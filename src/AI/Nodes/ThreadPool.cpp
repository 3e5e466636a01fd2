/*
 * Owns the threads of a named pool and, at most once per update of the tree, clears out the ended
 * ones and updates the active ones. CreateThreadContext adds threads and DeleteThreadContext takes
 * them out; both report the change to the tree's count.
 */
#include <Tarvel/AI/BehaviorNodes.h>

#include <Tarvel/AI/BehaviorTree.h>

#include <algorithm>
#include <utility>

TARVEL_REGISTER(CBehaviorNode_ThreadPool) {}

void CBehaviorNode_ThreadPool::SetParams(ParamMap&& params)
{
    CBehaviorNode::SetParams(std::move(params));
    m_poolName = m_params["name"];
}

void CBehaviorNode_ThreadPool::Execute(NodeDataSlot& data, SThreadContext& thread)
{
    const std::uint64_t update = thread.m_tree->GetUpdateCount();
    // The order matters: a node that hasn't started doesn't use up its walk for this update, and a
    // second call in one update doesn't count its threads as visits again.
    if (StartNode(data) == ENodeState::NotStarted || std::exchange(m_walkedInUpdate, update) == update ||
        !thread.m_tree->GetTickLimits().Visit(m_threads.size()))
    {
        return;
    }
    thread.m_tree->CountPoolThreads(
        0, std::erase_if(m_threads, [](const auto& pooled) { return pooled->HasEnded() && pooled->m_users == 0; }));

    // A thread that is spawned during the walk waits for the next one.
    for (std::size_t i = 0, count = m_threads.size(); i < count; ++i)
    {
        // The vector holds pointers, so this reference stays valid when a spawn during the update
        // makes the vector grow.
        SThreadContext& pooled = *m_threads[i];
        if (pooled.IsActive())
        {
            // The last child is the root of all the pool's threads. It is set before each update,
            // and is null for a pool without children.
            pooled.m_rootNode = m_children.empty() ? nullptr : m_children.back();
            pooled.Update(pooled.m_tickInterval);
        }
    }
}

SThreadContext& CBehaviorNode_ThreadPool::CreateThreadContext(SThreadContext& asking)
{
    asking.m_tree->CountPoolThreads(1, 0);
    return *m_threads.emplace_back(std::make_unique<SThreadContext>(*asking.m_tree, asking.m_owner));
}

void CBehaviorNode_ThreadPool::DeleteThreadContext(SThreadContext* thread)
{
    const auto found = std::ranges::find(m_threads, thread, &std::unique_ptr<SThreadContext>::get);
    if (found == m_threads.end())
    {
        return;
    }
    // Taking a thread out would shift the others under a walk, which has one of them at work.
    if (std::ranges::any_of(m_threads, [](const auto& pooled) { return pooled->m_users > 0; }))
    {
        thread->m_runState = SThreadContext::ERunState::Finished;
    }
    else
    {
        // Counted first, because erasing destroys the thread through which the tree is reached.
        thread->m_tree->CountPoolThreads(0, 1);
        m_threads.erase(found);
    }
}
