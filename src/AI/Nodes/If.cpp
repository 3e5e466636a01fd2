/*
 * Settles a condition by running children side by side, then runs the branch labelled True or
 * False, and last the follow-up. Each change of step takes effect on the next run.
 */
#include <Tarvel/AI/BehaviorNodes.h>

namespace
{
constexpr std::int32_t kStepCondition = 0;
constexpr std::int32_t kStepFollowUp = 1;
constexpr std::int32_t kStepTrueBranch = 2;
constexpr std::int32_t kStepFalseBranch = 3;
} // namespace

TARVEL_REGISTER(CBehaviorNode_If) {}

void CBehaviorNode_If::AddChild(CBehaviorNode* child, geVector<geString> labels)
{
    // Passed on without a move, because the loop below still reads the labels.
    CBehaviorNode::AddChild(child, labels);
    for (geString& label : labels)
    {
        if (Trim(label) == "True")
        {
            // A later child with the same label takes the place of the earlier one as the branch.
            m_trueNode = child;
        }
        else if (label == "False")
        {
            m_falseNode = child;
        }
    }
}

void CBehaviorNode_If::Execute(NodeDataSlot& data, SThreadContext& thread)
{
    if (StartNode(data) != ENodeState::Running)
    {
        return;
    }
    if (data->m_step == kStepCondition)
    {
        const ENodeState outcome = RunChildrenSideBySide(data, thread, {m_trueNode, m_falseNode});
        if (outcome != ENodeState::Running)
        {
            data->m_step = outcome == ENodeState::Succeeded ? kStepTrueBranch : kStepFalseBranch;
        }
    }
    else if (data->m_step == kStepFollowUp)
    {
        ExecuteFollowUp(data, thread);
    }
    else
    {
        ENodeState outcome{};
        ExecuteNode(data->m_step == kStepTrueBranch ? m_trueNode : m_falseNode, outcome, thread, data);
        // The node stays Running whatever the branch did, since the follow-up is still to come.
        // The branch's outcome only tells that it has ended: a failed branch leads to the
        // follow-up too.
        data->m_state = ENodeState::Running;
        if (outcome != ENodeState::Running)
        {
            data->m_step = kStepFollowUp;
        }
    }
}
