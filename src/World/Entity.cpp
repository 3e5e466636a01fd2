/*
 * Holds an entity's state in an SEntityData and gives access to it, with some setters reaching
 * further. A move files the entity in the world again when its cell changes, and is passed on to
 * bound children through the binding component. Components are kept by type id, one for each type.
 * An archetype's template entity serves as the source of default values, and copying goes through
 * the text form.
 */
#include <Tarvel/Entity.h>

#include <Tarvel/Archetype.h>
#include <Tarvel/Components/BindingComponent.h>
#include <Tarvel/EntitySystem.h>
#include <Tarvel/Random.h>
#include <Tarvel/World.h>

#include "World/EntityData.h"

TARVEL_REGISTER(CEntity) {}

CEntity::CEntity() : SPimplSupport(std::make_unique<SEntityData>())
{
    // The data reaches back to its owner while loading, to give new components a handle and to set
    // the archetype's template.
    GetData().m_owner = this;
}

CEntity::CEntity(const CEntity& other) : CEntity()
{
    *this = other;
}

CEntity& CEntity::operator=(const CEntity& other)
{
    if (this != &other)
    {
        // Only registered attributes travel through the text: the archetype's name, position,
        // angle, id and components. The layer and the spawned state stay as they are. Since the id
        // is among them, a copy that is to live beside its source needs RegenerateId.
        FromString(*other.ToString());
    }
    return *this;
}

CEntity::~CEntity()
{
    // The sprite and the body leave the world by themselves as the components are destroyed.
    LeaveParent();
    // The entity system's list and id index hold plain pointers, so an entity that is still
    // entered must be taken out before its memory goes.
    if (GetData().m_enteredId)
    {
        CEntitySystem::GetInstance()->OnEntityDestroyed(*this);
    }
}

std::uint64_t CEntity::GetId() const
{
    return GetData().m_entityId;
}

void CEntity::SetId(std::uint64_t id)
{
    GetData().m_entityId = id;
}

void CEntity::RegenerateId()
{
    // A level that is saved within a second of loading gets the same seed next time, and so the same draws.
    do
    {
        // Zero is refused, and so is the id of an entity in the level: draws of 0, then 7 while 7
        // is in use, then 9 give 9.
        SetId(CRandom::GetInstance()->GetRandom());
    } while (GetId() == 0 || CEntitySystem::GetInstance()->GetEntity(GetId()).IsValid());
}

glm::vec3 CEntity::GetPos() const
{
    return GetData().mPos;
}

void CEntity::SetPos(const glm::vec3& position)
{
    const bool moved = SetOwnPos(position);
    if (auto* binding = GetComponent<CBindingComponent>())
    {
        // Called even when the position is unchanged, with false, so the binding component decides
        // what that means for the children.
        binding->UpdateChildren(moved);
    }
}

bool CEntity::SetOwnPos(const glm::vec3& position)
{
    // The new position is stored before the world is told, so the world already reads the new one.
    // A move within one cell skips the world but still returns true.
    const glm::vec3 previous = std::exchange(GetData().mPos, position);
    if (RoundToCell(position) != RoundToCell(previous))
    {
        CWorld::GetInstance()->AddEntityToWorld(GetHandle());
    }
    return position != previous;
}

float CEntity::GetAngle() const
{
    return GetData().mAngle;
}

void CEntity::SetAngle(float degrees)
{
    GetData().mAngle = degrees;
}

CComponent* CEntity::GetComponent(std::uint64_t typeId)
{
    const auto found = GetData().m_components.find(typeId);
    return found != GetData().m_components.end() ? found->second.get() : nullptr;
}

const CComponent* CEntity::GetComponent(std::uint64_t typeId) const
{
    return const_cast<CEntity*>(this)->GetComponent(typeId);
}

void CEntity::InjectComponent(CComponent* component, std::uint64_t typeId)
{
    // Ownership passes to the entity here. A component already held under the same type id is
    // destroyed when its place is overwritten.
    std::unique_ptr<CComponent> owned(component);
    const auto attach = [&] {
        component->SetEntity(GetHandle());
        GetData().m_components[typeId] = std::move(owned);
        component->OnAddToEntity();
    };
    // Replacing a component takes a spawned entity out of the world and back in; the first
    // component of a type is attached directly, without the spawn hooks being called for it.
    GetComponent(typeId) ? ChangeWhileUnspawned(attach) : attach();
}

void CEntity::SetArchetype(CArchetype* archetype)
{
    // The archetype must not be null. Its name is what gets saved; the template pointer is not an
    // attribute and is found again by that name on loading.
    GetData().m_archetypeName = archetype->GetName();
    SetDesiredDefaultValue(&archetype->GetEntity());
}

geString CEntity::GetArchetypeName() const
{
    return GetData().m_archetypeName;
}

CEntity* CEntity::GetArchetypeTemplateEntity() const
{
    return GetData().m_archetypeTemplate;
}

IDynamicObject* CEntity::GetDesiredDefaultValue() const
{
    return GetArchetypeTemplateEntity();
}

bool CEntity::IsDefaultMissing() const
{
    return GetData().IsDefaultMissing();
}

void CEntity::SetDesiredDefaultValue(IDynamicObject* object)
{
    GetData().SetDesiredDefaultValue(object);
}

void CEntity::SetLayer(CLayer* layer)
{
    GetData().m_layer = layer;
}

CLayer* CEntity::GetLayer() const
{
    return GetData().m_layer;
}

void CEntity::SetParallaxInfo(bool enabled, bool zLayersIndividually)
{
    GetData().m_parallaxEnabled = enabled;
    GetData().m_parallaxZLayersIndividually = zLayersIndividually;
}

bool CEntity::IsParallaxEnabled() const
{
    return GetData().m_parallaxEnabled;
}

bool CEntity::HasParallaxZLayersIndividually() const
{
    return GetData().m_parallaxZLayersIndividually;
}

void CEntity::BindTo(const CHandle<CEntity>& parent)
{
    if (parent.IsValid())
    {
        // The parent keeps the list of children, and gets a binding component with its first child
        // if it has none.
        CBindingComponent::GetOrAdd(*parent.Get()).AddChild(GetHandle());
    }
}

void CEntity::Unbind()
{
    // Every entry of it: a child bound twice and unbound once would still follow its parent.
    if (auto* binding = GetComponent<CBindingComponent>())
    {
        binding->Unbind();
    }
}

void CEntity::LeaveParent()
{
    if (auto* binding = GetComponent<CBindingComponent>())
    {
        binding->LeaveParent();
    }
}

void CEntity::UnbindChild(const CHandle<CEntity>& child)
{
    if (auto* binding = GetComponent<CBindingComponent>())
    {
        binding->RemoveChild(child);
    }
}
