/*
 * Sends an event, created from the node's parameters, to the entity that owns the thread, and lets
 * the event's result decide how the node goes on. Handled leads to the follow-up and refused to
 * failure, both on the next run.
 */
#include <Tarvel/AI/BehaviorNodes.h>

#include <Tarvel/AI/BehaviorEvent.h>
#include <Tarvel/Entity.h>

namespace
{
constexpr std::int32_t kStepSend = 0;
constexpr std::int32_t kStepFollowUp = 2;
constexpr std::int32_t kStepFail = 3;
} // namespace

TARVEL_REGISTER(CBehaviorNode_Event) {}

void CBehaviorNode_Event::Execute(NodeDataSlot& data, SThreadContext& thread)
{
    if (StartNode(data) != ENodeState::Running)
    {
        return;
    }
    if (data->m_step == kStepFollowUp)
    {
        ExecuteFollowUp(data, thread);
    }
    else if (data->m_step == kStepFail)
    {
        data->m_state = ENodeState::Failed;
    }
    else
    {
        const std::int32_t result = Send(thread);
        // Any result other than these two keeps the node at kStepSend, so the next run creates a
        // new event and sends that.
        data->m_step = result == SBehaviorEvent::kHandled   ? kStepFollowUp
                       : result == SBehaviorEvent::kRefused ? kStepFail
                                                            : kStepSend;
    }
}

std::int32_t CBehaviorNode_Event::Send(SThreadContext& thread) const
{
    const auto event = DynamicCast<SBehaviorEvent>(IDynamicObject::Create(GetParamValue(m_params, "name").c_str()));
    if (!event)
    {
        if (IsFirstReport())
        {
            TARVEL_FAIL("Uknown event type requested from script");
        }
        return SBehaviorEvent::kRefused;
    }
    // The thread and the parameters must be in place before SendEvent, as the result is read as
    // soon as that returns.
    event->m_thread = &thread;
    event->SetFromParamMap(m_params);
    CEntity* entity = thread.m_owner->m_entity.Get();
    if (!entity)
    {
        // Without an entity there is nobody to answer, which counts as a refusal and fails the
        // node.
        return SBehaviorEvent::kRefused;
    }
    entity->SendEvent(event.get());
    return event->m_result;
}
