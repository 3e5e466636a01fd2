/*
 * Reports a failure if IsFirstReport allows it, and leaves the node's slot and the thread
 * untouched.
 */
#include <Tarvel/AI/BehaviorNodes.h>

TARVEL_REGISTER(CBehaviorNode_Empty) {}

void CBehaviorNode_Empty::Execute(NodeDataSlot& /*data*/, SThreadContext& /*thread*/)
{
    if (IsFirstReport())
    {
        TARVEL_FAIL("Empty Node not implemented. Let me know if you ever need this node type.");
    }
}
