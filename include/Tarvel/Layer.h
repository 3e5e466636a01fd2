#pragma once

#include <Tarvel/Entity.h>

#include <functional>

/// A named group of a level's entities, and their owner. Each layer but the runtime layer is one file.
class TARVEL_API CLayer : public IDynamicObject
{
    TARVEL_CLASS(CLayer, IDynamicObject)

    explicit CLayer(bool isRuntimeLayer = false) : m_isRuntimeLayer(isRuntimeLayer) {}

    /// Also the name of the file that the layer is saved to.
    const geString& GetName() const { return mName; }
    void SetName(const geString& name) { mName = name; }

    bool IsParallaxEnabled() const { return mParallaxEnabled; }
    bool HasParallaxZLayersIndividually() const { return mParallaxZLayersIndividually; }

    /// A runtime layer is never saved.
    bool IsRuntimeLayer() const { return m_isRuntimeLayer; }

    /// What a save writes: the entities in their order of arrival, less those whose unspawn is queued. The first call
    /// after entities have left closes the places they left, in time that grows with the layer.
    const geVector<std::unique_ptr<CEntity>>& GetEntities() const;

    /// Queues the spawn of the entities that were read from the layer's file.
    void SpawnEntities();

    /// Takes the entity over and queues its spawn.
    CEntity* AddEntity(std::unique_ptr<CEntity>&& entity);
    CEntity* AddEntityCopy(const CEntity& source, bool regenerateId);
    /// Takes over the entities of a layer that was read and never spawned, as AddEntity takes each, and leaves that
    /// layer empty. Returns them in their order.
    geVector<CEntity*> TakeEntities(CLayer& read);

    /// Queues the entity's unspawn, at which it passes from its layer to the pool. A dead handle does nothing.
    void DestroyEntity(const CHandle<CEntity>& entity);

private:
    friend class CEntitySystem;

    bool OnLoadFinalized() override;
    SKeptXml* GetKeptXml() override { return &m_keptXml; }
    /// The slot is the entity's place in mEntities.
    void Adopt(CEntity& entity, std::size_t slot);

    /// Keeps an entity whose unspawn is queued out of saves, until Release hands it over. It leaves a hole in
    /// mEntities, which saves skip; the holes are closed, in order, once they are several times the entities, and
    /// before the entities are read.
    void Retire(CEntity& entity);
    std::unique_ptr<CEntity> Release(CEntity& entity);
    void CloseHoles() const;
    /// Closes the holes of a list of entities, keeping the order, and tells each entity its slot.
    static void CloseHolesOf(geVector<std::unique_ptr<CEntity>>& slots, std::size_t& holes);

    geString mName;
    bool mParallaxEnabled = false;
    bool mParallaxZLayersIndividually = false;
    /// Null in a hole.
    mutable geVector<std::unique_ptr<CEntity>> mEntities;
    mutable std::size_t m_holes = 0;
    /// The entities whose unspawn is queued, in the order of their requests; null in a hole.
    geVector<std::unique_ptr<CEntity>> m_retired;
    std::size_t m_retiredHoles = 0;
    SKeptXml m_keptXml;
    bool m_isRuntimeLayer;
};
