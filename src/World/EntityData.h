#pragma once

#include <Tarvel/Components/Component.h>

#include <optional>

struct SEntityData : SPimplData
{
    TARVEL_CLASS(SEntityData, SPimplData)

    IDynamicObject* GetDesiredDefaultValue() const override;
    void SetDesiredDefaultValue(IDynamicObject* object) override;
    bool IsDefaultMissing() const override { return !m_archetypeTemplate && !m_archetypeName.empty(); }
    SKeptXml* GetKeptXml() override { return &m_keptXml; }
    bool MayOmitDefault(const IAttribute& attribute, bool atRoot) const override;
    void OnLoadedAttributesWithPriority(std::uint64_t priority) override;
    void OnContainerMemberElementCreated(const char* attributeName, IDynamicObject* element) override;

    /// Makes the archetype of m_archetypeName the default, if there is one.
    void ResolveArchetype();

    /// Visits the entities at(0) to at(count - 1) in order, skipping null ones, and fetches ahead what a visit reads
    /// first: an entity's object, its data, the node of its first component and that component. A pass over many
    /// entities that the cache no longer holds would otherwise wait on each of them in turn, for each entity. Each
    /// slot is read anew when it is reached, so that a visit may empty the slots after its own.
    template <class At, class Visit>
    static void VisitPrefetched(std::size_t count, At&& at, Visit&& visit)
    {
        constexpr std::size_t kObjectAhead = 16;
        constexpr std::size_t kDataAhead = 8;
        constexpr std::size_t kNodeAhead = 4;
        constexpr std::size_t kComponentAhead = 2;
        const auto ahead = [&](std::size_t slot, std::size_t distance) -> CEntity* {
            return slot + distance < count ? at(slot + distance) : nullptr;
        };
        for (std::size_t slot = 0; slot < count; ++slot)
        {
            if (const CEntity* entity = ahead(slot, kObjectAhead))
            {
                __builtin_prefetch(entity);
            }
            if (const CEntity* entity = ahead(slot, kDataAhead))
            {
                __builtin_prefetch(&entity->GetData());
            }
            if (const CEntity* entity = ahead(slot, kNodeAhead); entity && !entity->GetData().m_components.empty())
            {
                __builtin_prefetch(&*entity->GetData().m_components.begin());
            }
            if (const CEntity* entity = ahead(slot, kComponentAhead); entity && !entity->GetData().m_components.empty())
            {
                __builtin_prefetch(entity->GetData().m_components.begin()->second.get());
            }
            if (CEntity* entity = at(slot))
            {
                visit(*entity);
            }
        }
    }

    CEntity* m_owner = nullptr;
    glm::vec3 mPos{0.0f};
    float mAngle = 0.0f;

    /// By type id. Ordered, so that saving an unchanged level gives the same file again.
    geMap<std::uint64_t, std::unique_ptr<CComponent>> m_components;

    geString m_archetypeName;
    std::uint64_t m_entityId = 0;
    CEntity* m_archetypeTemplate = nullptr;
    CLayer* m_layer = nullptr;
    /// The entity's place in its layer's list, or in the layer's retired entities while its unspawn is queued.
    std::size_t m_layerSlot = 0;
    SKeptXml m_keptXml;
    bool m_parallaxEnabled = false;
    bool m_parallaxZLayersIndividually = false;
    bool m_loadFinalized = false;

    bool m_spawned = false;
    bool m_unspawnQueued = false;

    /// While the entity system has entered the entity: its place in the list of entered entities, the id under which
    /// it entered (m_entityId may have changed since), and the next entity of its bucket in the index by that id.
    std::size_t m_enteredSlot = 0;
    std::optional<std::uint64_t> m_enteredId;
    CEntity* m_nextEntered = nullptr;
};

inline SEntityData& CEntity::GetData() const
{
    return static_cast<SEntityData&>(*m_pimpl);
}
