/*
 * Runs the children in order and then the next node, waiting for each to end before the one after
 * it. Failures don't matter: the node succeeds once all have ended.
 */
#include <Tarvel/AI/BehaviorNodes.h>

#include <algorithm>

TARVEL_REGISTER(CBehaviorNode_Try) {}

void CBehaviorNode_Try::Execute(NodeDataSlot& data, SThreadContext& thread)
{
    if (StartNode(data) != ENodeState::Running)
    {
        return;
    }
    const auto hasEnded = [&](CBehaviorNode* node) {
        ENodeState outcome{};
        RunChildNode(thread, node, data, outcome);
        return outcome != ENodeState::Running;
    };
    const bool done = std::ranges::all_of(m_children, hasEnded) && (!m_nextNode || hasEnded(m_nextNode));
    data->m_state = done ? ENodeState::Succeeded : ENodeState::Running;
}
