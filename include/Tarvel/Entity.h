#pragma once

#include <Tarvel/EntityUpdater.h>
#include <Tarvel/EventListener.h>
#include <Tarvel/Handle.h>

class CArchetype;
class CComponent;
class CInputArchive;
class CLayer;
struct SEntityData;

/// One object of the world: an id, a position, an angle and at most one component of each class. Its layer owns it,
/// the entity system spawns and unspawns it, and everything else refers to it by handle.
class TARVEL_API CEntity : public SPimplSupport, public CHandleSupport<CEntity>
{
    TARVEL_HEAP_CLASS(CEntity, SPimplSupport)

    CEntity();
    ~CEntity() override;

    /// Copies go through ToString and FromString: they get what is saved, the id included, and nothing else.
    CEntity(const CEntity& other);
    CEntity& operator=(const CEntity& other);

    /// 0 means none.
    std::uint64_t GetId() const;

    /// Draws a random 63-bit id that is not in use. Call it before the entity is handed to a layer.
    void RegenerateId();

    /// From the end of its spawn to the start of its unspawn.
    bool IsSpawned() const;

    /// In world units.
    glm::vec3 GetPos() const;

    /// Moves the bound children along. It also files a sprite for drawing, even when the entity is not spawned.
    void SetPos(const glm::vec3& position);

    /// In degrees.
    float GetAngle() const;
    void SetAngle(float degrees);

    /// Null when the entity has no component of that very class.
    CComponent* GetComponent(std::uint64_t typeId);
    const CComponent* GetComponent(std::uint64_t typeId) const;

    template <class T>
    T* GetComponent()
    {
        return static_cast<T*>(GetComponent(T::GetStaticTypeId()));
    }

    template <class T>
    const T* GetComponent() const
    {
        return static_cast<const T*>(GetComponent(T::GetStaticTypeId()));
    }

    /// Reports a component of that class that is there already, and replaces it.
    template <class T>
    T* AddComponent()
    {
        if (GetComponent<T>())
        {
            TARVEL_FAIL("Component already exists");
        }
        T* component = new T();
        InjectComponent(component, T::GetStaticTypeId());
        return component;
    }

    /// Takes ownership. A new component of a spawned entity gets its spawn hooks only at the entity's next spawn; one
    /// that replaces another does so as in FromString.
    void InjectComponent(CComponent* component, std::uint64_t typeId);

    void RegisterForEvent(CComponent* /*component*/, std::uint64_t eventTypeId, EventHandler handler)
    {
        m_listener.AddEvent(eventTypeId, std::move(handler));
    }

    /// True when a handler consumed the event.
    bool SendEvent(CBaseEvent* event) { return m_listener.ProcessEvent(event); }
    void UnregisterEvents() { m_listener.UnregisterAll(); }

    void RegisterForUpdate(std::uint64_t id, CEntityUpdater::UpdateType type, SUpdaterStruct updater)
    {
        m_updater.AddUpdater(id, type, std::move(updater));
    }

    void UpdatePrePhys(float dt) { m_updater.DoUpdatePrePhys(dt); }
    void UpdatePostPhys(float dt) { m_updater.DoUpdatePostPhys(dt); }
    void UnregisterUpdaters() { m_updater.UnregisterAll(); }

    /// From now on the entity is saved as its differences from the archetype, which must outlive it.
    void SetArchetype(CArchetype* archetype);
    geString GetArchetypeName() const;
    CEntity* GetArchetypeTemplateEntity() const;
    IDynamicObject* GetDesiredDefaultValue() const override;
    bool IsDefaultMissing() const override;

    /// Reports, and ignores, an object that is not an entity.
    void SetDesiredDefaultValue(IDynamicObject* object) override;

    /// These are set by the owning layer.
    void SetLayer(CLayer* layer);
    CLayer* GetLayer() const;
    void SetParallaxInfo(bool enabled, bool zLayersIndividually);
    bool IsParallaxEnabled() const;
    bool HasParallaxZLayersIndividually() const;

    /// Makes this entity follow the parent's moves (see CBindingComponent). A dead handle does nothing.
    void BindTo(const CHandle<CEntity>& parent);
    /// Stops following the parent, however often the entity was bound to it.
    void Unbind();
    void UnbindChild(const CHandle<CEntity>& child);

    /// The entity as XML, less what equals its archetype.
    std::shared_ptr<geString> ToString() const;

    /// Replaces the components that the text lists and keeps the others. Text that is not XML changes nothing.
    /// A spawned entity goes through its unspawn hooks before and its spawn hooks after, so this must not be called
    /// from the entity's own handlers or updaters, nor during the physics step.
    void FromString(const geString& text);

    /// Readies an entity from the pool, which has its new handle, for another life. It keeps all but its
    /// position and its bindings.
    void DoReclaim(CEntity* archetypeTemplate, const glm::vec3& position);

private:
    friend class CBindingComponent;
    friend class CEnteredEntities;
    friend class CEntitySystem;
    friend class CLayer;
    friend struct SEntityData;

    /// SetPos without moving the children; true when the position changed.
    bool SetOwnPos(const glm::vec3& position);

    /// Takes the entity out of its parent's list of children, as it leaves the level.
    void LeaveParent();

    bool OnLoadFinalized() override;
    void SetId(std::uint64_t id);
    void Read(CInputArchive& archive);

    void Spawn();
    void AddToWorld();
    void Finalize();
    void UnSpawn();
    void RemoveFromWorld();
    void ShutDown();
    void CallComponents(void (CComponent::*hook)());
    void ChangeWhileUnspawned(const std::function<void()>& change);

    SEntityData& GetData() const;

    CEntityUpdater m_updater;
    CEventListener m_listener;
};
