#include "World/EntityData.h"

#include <Tarvel/Archetype.h>

namespace
{
/// The name comes first: it says where the defaults of the other attributes come from.
constexpr std::uint64_t kArchetypeNamePriority = 200;
} // namespace

TARVEL_DESCRIBE(SEntityData)
{
    TARVEL_ATTRIBUTE(m_archetypeName, kArchetypeNamePriority);
    TARVEL_ATTRIBUTE(mPos);
    TARVEL_ATTRIBUTE(mAngle);
    TARVEL_ATTRIBUTE(m_entityId);
    TARVEL_ATTRIBUTE(m_components);
}

IDynamicObject* SEntityData::GetDesiredDefaultValue() const
{
    return m_archetypeTemplate ? &m_archetypeTemplate->GetData() : nullptr;
}

void SEntityData::SetDesiredDefaultValue(IDynamicObject* object)
{
    CEntity* entity = ExactCast<CEntity>(object);
    if (TARVEL_CHECK(entity, "Wrong default value"))
    {
        m_archetypeTemplate = entity;
    }
}

bool SEntityData::MayOmitDefault(const IAttribute& attribute, bool atRoot) const
{
    const std::string_view name = attribute.GetName();
    if (name == "m_archetypeName")
    {
        return m_archetypeName.empty();
    }
    // An entity within a layer is read once, and learns its archetype only after its position has been read.
    return name != "mPos" || atRoot || mPos == glm::vec3(0.0f);
}

void SEntityData::OnLoadedAttributesWithPriority(std::uint64_t priority)
{
    if (priority == kArchetypeNamePriority)
    {
        ResolveArchetype();
    }
}

void SEntityData::OnContainerMemberElementCreated(const char* /*attributeName*/, IDynamicObject* element)
{
    if (!TARVEL_CHECK(element, "aObject is null"))
    {
        return;
    }
    // The component needs its owner to find its defaults.
    if (auto* component = dynamic_cast<CComponent*>(element))
    {
        component->SetEntity(m_owner->GetHandle());
    }
}

void SEntityData::ResolveArchetype()
{
    if (CArchetype* archetype = m_archetypeName.empty() ? nullptr : CArchetype::Find(m_archetypeName))
    {
        m_owner->SetDesiredDefaultValue(&archetype->GetEntity());
    }
}
