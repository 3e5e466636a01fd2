/*
 * Runs the children side by side until they give an outcome, and runs the follow-up from the next
 * run on. Success and failure are kept as different steps, but both lead to the follow-up.
 */
#include <Tarvel/AI/BehaviorNodes.h>

namespace
{
constexpr std::int32_t kStepChildren = 0;
constexpr std::int32_t kStepChildSucceeded = 2;
constexpr std::int32_t kStepChildFailed = 3;
} // namespace

TARVEL_REGISTER(CBehaviorNode_FirstReturn) {}

void CBehaviorNode_FirstReturn::Execute(NodeDataSlot& data, SThreadContext& thread)
{
    if (StartNode(data) != ENodeState::Running)
    {
        return;
    }
    if (data->m_step != kStepChildren)
    {
        ExecuteFollowUp(data, thread);
    }
    else if (const ENodeState outcome = RunChildrenSideBySide(data, thread); outcome != ENodeState::Running)
    {
        data->m_step = outcome == ENodeState::Succeeded ? kStepChildSucceeded : kStepChildFailed;
    }
}
