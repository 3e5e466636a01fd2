#pragma once

#include <Tarvel/Entity.h>

/// The base of everything an entity is made of. The entity owns its components and calls their hooks.
class TARVEL_API CComponent : public IDynamicObject
{
    TARVEL_HEAP_CLASS(CComponent, IDynamicObject)

    void SetEntity(CHandle<CEntity> entity) { m_entity = std::move(entity); }

    /// Reads null before an entity has taken the component, and while that entity is in the pool.
    CHandle<CEntity> GetEntity() const { return m_entity; }

    /// The component of the same class in the entity's archetype, or null.
    IDynamicObject* GetDesiredDefaultValue() const override;
    bool IsDefaultMissing() const override { return GetOwner() && GetOwner()->IsDefaultMissing(); }
    SKeptXml* GetKeptXml() override { return &m_keptXml; }

protected:
    friend class CEntity;

    /// These run at every spawn, right after the component's OnFinalize; unspawning drops what they registered.
    virtual void RegisterUpdaters() {}
    virtual void RegisterEvents() {}

    /// Spawning: each hook has run for all of the entity's components before the next one starts.
    virtual void OnSpawn() {}
    virtual void OnAddToWorld() {}
    virtual void OnFinalize() {}

    /// Unspawning, likewise.
    virtual void OnUnSpawn() {}
    virtual void OnRemoveFormWorld() {}
    virtual void OnShutDown() {}

    /// The component was attached by code; one that is read from XML doesn't get this call.
    virtual void OnAddToEntity() {}

    /// GetEntity().Get(), without the copy of the handle. Never null within a hook, a handler or an updater.
    CEntity* GetOwner() const { return m_entity.Get(); }

    /// For RegisterEvents: `RegisterHandler<&CDoor::OnUse>(this)` with `bool CDoor::OnUse(CUseEvent*)`.
    template <auto Handler, class Self>
    void RegisterHandler(Self* self)
    {
        GetOwner()->RegisterForEvent(self, GetHandlerEventTypeId(Handler), [self](CBaseEvent* event) {
            return (self->*Handler)(CastEventForHandler(Handler, event));
        });
    }

    /// For RegisterUpdaters: `RegisterUpdater<&CDoor::IsMoving, &CDoor::Move>(this)` with `bool CDoor::IsMoving()` and
    /// `void CDoor::Move(float dt)`. A component has at most one updater in each pass.
    template <auto NeedUpdate, auto Update, class Self>
    void RegisterUpdater(Self* self, CEntityUpdater::UpdateType type = CEntityUpdater::UpdateType::PrePhys)
    {
        SUpdaterStruct updater;
        updater.SetNeedUpdateCB([self] { return (self->*NeedUpdate)(); });
        updater.SetUpdaterCB([self](float dt) { (self->*Update)(dt); });
        GetOwner()->RegisterForUpdate(Self::GetStaticTypeId(), type, std::move(updater));
    }

private:
    CHandle<CEntity> m_entity;
    SKeptXml m_keptXml;
};
