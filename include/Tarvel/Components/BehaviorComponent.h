#pragma once

#include <Tarvel/AI/BehaviorEvent.h>
#include <Tarvel/AI/BehaviorThread.h>
#include <Tarvel/BuiltinWrapper.h>
#include <Tarvel/Components/Component.h>

/// Runs a behaviour graph for its entity, in one thread that starts at the first spawn. The thread, and those it has
/// spawned, wait while the entity is out of the world, go on when it is reused, and end with the component.
class TARVEL_API CBehaviorComponent : public CComponent
{
    TARVEL_HEAP_CLASS(CBehaviorComponent, CComponent)

    ~CBehaviorComponent() override;

    /// The tree drives the behaviour, not this updater.
    bool NeedUpdate() const { return true; }
    void UpdatePrePhys(float /*dt*/) {}

    bool OnSetEvent(SSetVar* event);
    bool OnGetEvent(SGetVar* event);

    /// A GraphML file, relative to the data folder.
    geString m_behavior;

    /// What SSetVar events have stored, by thread id and name.
    geHashMap<std::uint64_t, geHashMap<geString, std::unique_ptr<SBuiltinWrapper<geString>>>> m_variables;

protected:
    void RegisterUpdaters() override;
    void RegisterEvents() override;
    void OnAddToWorld() override;
    void OnRemoveFormWorld() override;

private:
    /// Null until the first spawn.
    std::shared_ptr<SThreadOwner> m_threadOwner;
};
