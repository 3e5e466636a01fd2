/*
 * Repeats its child for as long as it succeeds, and runs the follow-up once it fails. A child that
 * succeeds twice and then fails is therefore reset twice.
 */
#include <Tarvel/AI/BehaviorNodes.h>

namespace
{
constexpr std::int32_t kStepChild = 0;
constexpr std::int32_t kStepRestart = 2;
constexpr std::int32_t kStepFollowUp = 3;
} // namespace

TARVEL_REGISTER(CBehaviorNode_Loop) {}

void CBehaviorNode_Loop::AddChild(CBehaviorNode* child, geVector<geString> labels)
{
    CBehaviorNode::AddChild(child, std::move(labels));
    // Counted after the base class has taken the child in, so the second child sets off the
    // report.
    if (m_children.size() > 1)
    {
        TARVEL_FAIL("Loop nodes can only have one child node");
    }
}

void CBehaviorNode_Loop::Execute(NodeDataSlot& data, SThreadContext& thread)
{
    if (StartNode(data) != ENodeState::Running)
    {
        return;
    }
    if (data->m_step == kStepRestart)
    {
        // The child has to forget its last outcome before it can run again. It does so on the next
        // run, not in this one.
        ResetChildNodes(thread);
        data->m_step = kStepChild;
    }
    else if (data->m_step == kStepFollowUp)
    {
        ExecuteFollowUp(data, thread);
    }
    else if (const ENodeState outcome = RunChildrenSideBySide(data, thread); outcome != ENodeState::Running)
    {
        data->m_step = outcome == ENodeState::Succeeded ? kStepRestart : kStepFollowUp;
    }
}
