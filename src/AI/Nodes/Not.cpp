/*
 * Reports a failure if IsFirstReport allows it, pointing to the False branch of an If node, and
 * does nothing else.
 */
#include <Tarvel/AI/BehaviorNodes.h>

TARVEL_REGISTER(CBehaviorNode_Not) {}

void CBehaviorNode_Not::Execute(NodeDataSlot& /*data*/, SThreadContext& /*thread*/)
{
    if (IsFirstReport())
    {
        TARVEL_FAIL("Node not implemented. If you are using it in an If node, you can just use the False branch"
                    "                            to handle the condition");
    }
}
