/*
 * Puts a new entity of an archetype into a layer by one of three routes. Without history, a pooled
 * entity of that archetype is reused if there is one; otherwise a working copy of the template
 * gets its position, id and mirroring, and its text is built into the entity that joins the layer.
 * With history, an undoable operation keeps that text and does the building itself.
 */
#include <Tarvel/EntitySystem.h>

#include <Tarvel/Archetype.h>
#include <Tarvel/Components/GfxAndSoundComponent.h>
#include <Tarvel/History.h>
#include <Tarvel/Layer.h>
#include <Tarvel/World.h>

namespace
{
/// The template as it would stand at the position, under an id of its own.
CEntity& Place(CEntity& copyOfTemplate, const glm::vec3& position, bool mirrored)
{
    copyOfTemplate.SetPos(position);
    copyOfTemplate.RegenerateId();
    if (auto* sprite = copyOfTemplate.GetComponent<CGfxAndSoundComponent>())
    {
        sprite->SetMirrored(mirrored);
    }
    return copyOfTemplate;
}

std::unique_ptr<CEntity> Build(const geString& text, CArchetype& archetype)
{
    auto entity = std::make_unique<CEntity>();
    entity->FromString(text);
    entity->SetArchetype(&archetype);
    return entity;
}

/// Every redo builds the same entity under the same id, by which later operations know it.
void SpawnThroughHistory(const CEntity& placed, CArchetype& archetype, CLayer& layer)
{
    const std::uint64_t id = placed.GetId();
    // The operation keeps text and an id, not an entity, since an undo destroys the entity. The
    // archetype and the layer are captured by reference, so both must outlive the operation.
    CHistory::GetInstance()->AddOperation(
        [text = placed.ToString(), id, &archetype, &layer](geString& name) {
            layer.AddEntity(Build(*text, archetype));
            name = "Add " + archetype.GetName() + '(' + std::to_string(id).c_str() + ')';
        },
        [id, &layer] { layer.DestroyEntity(CEntitySystem::GetInstance()->GetEntity(id)); });
}
} // namespace

CHandle<CEntity> CEntitySystem::SpawnFromArchetype(const glm::vec3& position, CArchetype* archetype, bool mirrored,
                                                   CLayer* layer, bool withHistory)
{
    layer = layer ? layer : CWorld::GetInstance()->GetRuntimeLayer();
    if (!TARVEL_CHECK(layer, "Error: No spawn layer named specified!") ||
        !TARVEL_CHECK(archetype, "Error: No archetype to spawn from!"))
    {
        return {};
    }
    if (std::unique_ptr<CEntity> pooled = withHistory ? nullptr : Reclaim(*archetype, position))
    {
        return layer->AddEntity(std::move(pooled))->GetHandle();
    }

    CEntity workingCopy(archetype->GetEntity());
    const CEntity& placed = Place(workingCopy, position, mirrored);
    if (withHistory)
    {
        SpawnThroughHistory(placed, *archetype, *layer);
    }
    else
    {
        layer->AddEntity(Build(*placed.ToString(), *archetype));
    }
    // The working copy never joins a layer and ends with this call; its id leads to the entity
    // built from its text.
    return GetEntity(placed.GetId());
}

std::unique_ptr<CEntity> CEntitySystem::Reclaim(CArchetype& archetype, const glm::vec3& position)
{
    const auto pool = m_entityPool.find(archetype.GetName());
    if (pool == m_entityPool.end() || pool->second.empty())
    {
        return nullptr;
    }
    std::unique_ptr<CEntity> entity = std::move(pool->second.back());
    pool->second.pop_back();
    entity->RegenerateId();
    // The unspawn that filled the pool invalidated the handle, so it is reset before DoReclaim
    // gives the components a handle to their owner.
    entity->ResetHandle();
    entity->DoReclaim(&archetype.GetEntity(), position);
    return entity;
}
