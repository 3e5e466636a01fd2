/*
 * Spawns a thread in a named pool, runs the children on that new thread until they give an
 * outcome, and then runs the follow-up on the thread that asked. The node's slot remembers the
 * spawned thread through a handle, while the pool owns it.
 */
#include <Tarvel/AI/BehaviorNodes.h>

#include <Tarvel/AI/BehaviorTree.h>

namespace
{
constexpr std::int32_t kStepChildren = 0;
constexpr std::int32_t kStepFollowUp = 2;
constexpr std::int32_t kStepFailed = 3;
} // namespace

// A thread that was spawned but not started would otherwise stay in its pool as Created. Marked
// Finished, it is left for the pool to clear out.
SSpawnThreadContextData::~SSpawnThreadContextData()
{
    if (m_spawnedThread.IsValid() && m_spawnedThread->m_runState == SThreadContext::ERunState::Created)
    {
        m_spawnedThread->m_runState = SThreadContext::ERunState::Finished;
    }
}

TARVEL_REGISTER(CBehaviorNode_SpawnThread) {}

void CBehaviorNode_SpawnThread::SetParams(ParamMap&& params)
{
    CBehaviorNode::SetParams(std::move(params));
    m_poolName = m_params["name"];
}

void CBehaviorNode_SpawnThread::Execute(NodeDataSlot& data, SThreadContext& thread)
{
    // The slot has to hold this type before StartNode sees it, because the static_cast below
    // depends on it.
    if (!data)
    {
        data = std::make_unique<SSpawnThreadContextData>();
    }
    if (StartNode(data) != ENodeState::Running)
    {
        return;
    }
    auto& spawnData = static_cast<SSpawnThreadContextData&>(*data);
    CHandle<SThreadContext>& spawned = spawnData.m_spawnedThread;
    // One slot spawns at most one thread: the flag is set even if the spawn fails.
    if (!std::exchange(spawnData.m_hasSpawned, true))
    {
        spawned = Spawn(thread);
        data->m_step = spawned.IsValid() ? kStepChildren : kStepFailed;
    }

    if (data->m_step == kStepChildren)
    {
        // Once started, the thread may run to its end and be deleted before the children are through.
        const ENodeState outcome =
            spawned.IsValid() ? RunChildrenSideBySide(data, *spawned.Get()) : ENodeState::Succeeded;
        if (outcome != ENodeState::Running)
        {
            data->m_step = outcome == ENodeState::Succeeded ? kStepFollowUp : kStepFailed;
        }
    }
    else if (data->m_step == kStepFollowUp)
    {
        ExecuteFollowUp(data, thread);
    }

    // Not part of the chain above, so that a failed spawn or a failed child ends the node in the
    // same run.
    if (data->m_step == kStepFailed)
    {
        data->m_state = ENodeState::Failed;
    }
}

CHandle<SThreadContext> CBehaviorNode_SpawnThread::Spawn(SThreadContext& asking)
{
    // The pool is looked up by name until it is found, and kept from then on.
    m_pool = m_pool ? m_pool : asking.m_tree->GetThreadPoolNode(m_poolName.c_str());
    if (!m_pool)
    {
        if (IsFirstReport())
        {
            TARVEL_FAIL("Error: No thread pool named %s", m_poolName.c_str());
        }
        return {};
    }
    if (!asking.m_tree->CheckPoolRoom(m_poolName))
    {
        // A full pool gives an empty handle, which fails the node just as a missing pool does.
        return {};
    }
    return m_pool->CreateThreadContext(asking).GetHandle();
}
