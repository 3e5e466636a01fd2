/*
 * Starts the thread that it runs on, then runs the follow-up, unless StartNode returns NotStarted.
 */
#include <Tarvel/AI/BehaviorNodes.h>

TARVEL_REGISTER(CBehaviorNode_StartThread) {}

void CBehaviorNode_StartThread::Execute(NodeDataSlot& data, SThreadContext& thread)
{
    if (StartNode(data) != ENodeState::NotStarted)
    {
        thread.Start();
        ExecuteFollowUp(data, thread);
    }
}
