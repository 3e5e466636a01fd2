/*
 * Runs the children in order, beginning with the first on each run, and goes on to the follow-up
 * only in a run where all have succeeded.
 */
#include <Tarvel/AI/BehaviorNodes.h>

TARVEL_REGISTER(CBehaviorNode_In) {}

void CBehaviorNode_In::Execute(NodeDataSlot& data, SThreadContext& thread)
{
    if (StartNode(data) != ENodeState::Running)
    {
        return;
    }
    for (CBehaviorNode* child : m_children)
    {
        ENodeState outcome{};
        RunChildNode(thread, child, data, outcome);
        if (outcome != ENodeState::Succeeded)
        {
            return;
        }
    }
    ExecuteFollowUp(data, thread);
}
