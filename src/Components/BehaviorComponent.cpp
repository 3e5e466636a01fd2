#include <Tarvel/Components/BehaviorComponent.h>

#include <Tarvel/AI/BehaviorTree.h>
#include <Tarvel/Diagnostics.h>
#include <Tarvel/Entity.h>
#include <Tarvel/ResourceManager.h>

#include "Core/FileName.h"

TARVEL_REGISTER(CBehaviorComponent)
{
    TARVEL_ATTRIBUTE(m_behavior);
}

namespace
{
/// "The CBehaviorComponent of entity 7 (archetype Beacon)", for reports.
std::string DescribeComponentOf(const CEntity& entity)
{
    std::string text = "The CBehaviorComponent of entity " + std::to_string(entity.GetId());
    if (const geString archetype = entity.GetArchetypeName(); !archetype.empty())
    {
        text.append(" (archetype ").append(archetype).append(")");
    }
    return text;
}
} // namespace

CBehaviorComponent::~CBehaviorComponent()
{
    if (m_threadOwner)
    {
        m_threadOwner->m_ended = true;
    }
}

bool CBehaviorComponent::OnSetEvent(SSetVar* event)
{
    const std::uint64_t threadId = event->m_thread ? event->m_thread->GetThreadId() : IBehaviorThread::kNoThreadId;
    m_variables[threadId][event->m_target] = std::make_unique<SBuiltinWrapper<geString>>(event->m_value);
    return true;
}

bool CBehaviorComponent::OnGetEvent(SGetVar* /*event*/)
{
    TraceImpl("Get event");
    return true;
}

void CBehaviorComponent::RegisterUpdaters()
{
    RegisterUpdater<&CBehaviorComponent::NeedUpdate, &CBehaviorComponent::UpdatePrePhys>(this);
}

void CBehaviorComponent::RegisterEvents()
{
    RegisterHandler<&CBehaviorComponent::OnSetEvent>(this);
    RegisterHandler<&CBehaviorComponent::OnGetEvent>(this);
}

void CBehaviorComponent::OnAddToWorld()
{
    if (m_threadOwner)
    {
        // An entity comes out of the pool with a new handle.
        m_threadOwner->m_entity = GetEntity();
        m_threadOwner->m_paused = false;
        return;
    }
    CheckNamesFile(m_behavior, DescribeComponentOf(*GetOwner()), "behaviour file: its m_behavior is empty");
    IBehaviorTree* tree = CResourceManager::GetInstance()->GetBehaviorTree(m_behavior);
    IBehaviorThread& thread = tree->CreateThreadContext(GetEntity());
    m_threadOwner = thread.GetOwner();
    thread.Start();
}

void CBehaviorComponent::OnRemoveFormWorld()
{
    // Left to run, the thread would fail at its next event for want of an entity, and be over before the reuse.
    if (m_threadOwner)
    {
        m_threadOwner->m_paused = true;
    }
}
