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

    /// The entity's place in the list that the entity system's passes walk, while it is entered.
    std::size_t m_passSlot = 0;

    /// The id under which the entity system has entered the entity; m_entityId may have changed since.
    std::optional<std::uint64_t> m_enteredId;
};

inline SEntityData& CEntity::GetData() const
{
    return static_cast<SEntityData&>(*m_pimpl);
}
