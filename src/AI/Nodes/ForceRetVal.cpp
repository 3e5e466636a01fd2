/*
 * Runs the first child to its end, then replaces its outcome with the one set by the "value"
 * parameter: True runs the follow-up, False fails the node. Without children the value applies at
 * once.
 */
#include <Tarvel/AI/BehaviorNodes.h>

namespace
{
constexpr std::int32_t kStepChild = 0;
constexpr std::int32_t kStepApply = 2;
} // namespace

TARVEL_REGISTER(CBehaviorNode_ForceRetVal) {}

void CBehaviorNode_ForceRetVal::SetParams(ParamMap&& params)
{
    CBehaviorNode::SetParams(std::move(params));
    const geString& value = Trim(m_params["value"]);
    // Any other text is reported and leaves m_retVal as it was.
    if (TARVEL_CHECK(value == "True" || value == "False", "Invalid value for ForceRetVal node specified: \"%s\"",
                     value.c_str()))
    {
        m_retVal = value == "True" ? ENodeState::Succeeded : ENodeState::Failed;
    }
}

void CBehaviorNode_ForceRetVal::Execute(NodeDataSlot& data, SThreadContext& thread)
{
    if (StartNode(data) != ENodeState::Running)
    {
        return;
    }
    if (data->m_step == kStepChild && !m_children.empty())
    {
        ENodeState outcome{};
        RunChildNode(thread, m_children.front(), data, outcome);
        // The child's end isn't the node's end: the node has to stay Running to get another run,
        // in which it applies its value.
        data->m_state = ENodeState::Running;
        data->m_step = outcome == ENodeState::Running ? kStepChild : kStepApply;
    }
    else if (m_retVal == ENodeState::Succeeded)
    {
        ExecuteFollowUp(data, thread);
    }
    else
    {
        data->m_state = ENodeState::Failed;
    }
}
