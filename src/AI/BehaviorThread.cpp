/*
 * Ticks one thread of a tree from its root at a fixed interval, and runs each node within the
 * tree's tick limits.
 */
#include <Tarvel/AI/BehaviorThread.h>

#include <Tarvel/AI/BehaviorTree.h>
#include <Tarvel/Diagnostics.h>

SThreadContext::SThreadContext(CBehaviorTree& tree, std::shared_ptr<SThreadOwner> owner)
    : m_tree(&tree), m_owner(std::move(owner))
{
}

void SThreadContext::Update(float dt)
{
    m_timeLeft -= dt;
    if (m_timeLeft > 0.0f)
    {
        return;
    }
    // Added rather than assigned, so lateness carries over: -0.03 with an interval of 0.1 leaves
    // 0.07.
    m_timeLeft += m_tickInterval;
    if (!m_rootNode)
    {
        return;
    }
    NodeDataSlot& data = m_nodeData[m_rootNode->GetId()];
    Execute(*m_rootNode, data);
    if (data && data->m_state != ENodeState::Running)
    {
        TraceImpl("Thread finished running");
        m_runState = ERunState::Finished;
    }
}

void SThreadContext::Execute(CBehaviorNode& node, NodeDataSlot& data)
{
    CTickLimits& limits = m_tree->GetTickLimits();
    if (limits.Enter())
    {
        // While this is above zero, DeleteThreadContext does not destroy the thread.
        ++m_users;
        node.Execute(data, *this);
        --m_users;
    }
    if (!limits.Leave(m_tree->GetName()))
    {
        m_owner->m_ended = true;
    }
}
