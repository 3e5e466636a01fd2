/*
 * Takes an entity into the world and out again by calling its components' hooks in a fixed order,
 * and readies a pooled entity for reuse. Changes that could destroy components are run between an
 * unspawn and a new spawn.
 */
#include <Tarvel/Entity.h>

#include <Tarvel/Components/BindingComponent.h>
#include <Tarvel/Components/RigidBody2DComponent.h>
#include <Tarvel/World.h>

#include "World/EntityData.h"

bool CEntity::IsSpawned() const
{
    return GetData().m_spawned;
}

void CEntity::Spawn()
{
    CallComponents(&CComponent::OnSpawn);
    AddToWorld();
    Finalize();
    // Set last here and cleared first in UnSpawn, so a hook that runs during either finds the
    // entity not spawned, and a ChangeWhileUnspawned call from it runs the change directly instead
    // of starting a second unspawn.
    GetData().m_spawned = true;
}

void CEntity::AddToWorld()
{
    CWorld::GetInstance()->AddEntityToWorld(GetHandle());
    CallComponents(&CComponent::OnAddToWorld);
}

void CEntity::Finalize()
{
    for (const auto& [typeId, component] : GetData().m_components)
    {
        // A component is finalized and registered before the next one is finalized, so OnFinalize
        // cannot count on the handlers of components that come later in the map.
        component->OnFinalize();
        component->RegisterEvents();
        component->RegisterUpdaters();
    }
}

void CEntity::UnSpawn()
{
    GetData().m_spawned = false;
    CallComponents(&CComponent::OnUnSpawn);
    RemoveFromWorld();
    ShutDown();
}

void CEntity::RemoveFromWorld()
{
    CWorld::GetInstance()->RemoveEntityFromWorld(GetHandle());
    CallComponents(&CComponent::OnRemoveFormWorld);
}

void CEntity::ShutDown()
{
    CallComponents(&CComponent::OnShutDown);
    UnregisterEvents();
    UnregisterUpdaters();
}

void CEntity::DoReclaim(CEntity* archetypeTemplate, const glm::vec3& position)
{
    // Written directly, so neither the world nor any bound children hear of it.
    GetData().mPos = position;
    for (const auto& [typeId, component] : GetData().m_components)
    {
        // The entity's handle was reset when it left the pool, so the components need the new one
        // before the event reaches them.
        component->SetEntity(GetHandle());
    }
    if (auto* binding = GetComponent<CBindingComponent>())
    {
        binding->Reset();
    }
    CReclaimEvent event;
    event.m_template = archetypeTemplate;
    SendEvent(&event);
}

void CEntity::CallComponents(void (CComponent::*hook)())
{
    for (const auto& [typeId, component] : GetData().m_components)
    {
        (*component.*hook)();
    }
}

void CEntity::ChangeWhileUnspawned(const std::function<void()>& change)
{
    // Handlers and updaters point into the components, which the change may destroy.
    if (!IsSpawned())
    {
        change();
        return;
    }
    UnSpawn();
    change();
    Spawn();

    // A body's first sync overrules its entity; left to the next step, it would undo the moves made until then.
    if (auto* body = GetComponent<CRigidBody2DComponent>())
    {
        body->ApplyWorldTransform();
    }
}
