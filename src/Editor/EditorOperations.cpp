#include "Editor/Editor.h"

#include <Tarvel/Assert.h>
#include <Tarvel/EntitySystem.h>
#include <Tarvel/History.h>
#include <Tarvel/World.h>

#include <glm/common.hpp>

#include <utility>

namespace
{
CHistory& History()
{
    return *CHistory::GetInstance();
}

CEntitySystem& Entities()
{
    return *CEntitySystem::GetInstance();
}
} // namespace

void CEditor::Place(const glm::vec2& point) const
{
    // The entity system then places it on the runtime layer, which is never saved: the user must know.
    TARVEL_CHECK(m_mainLayer, "No layer named %s found! What is placed goes to the runtime layer, which is not saved",
                 kMainLayer);
    // What the click chose, though the pick may be dropped before the task runs.
    CArchetype* archetype = m_archetypeDialog.GetSelectedArchetype();
    const bool mirrored = m_archetypeDialog.IsMirrored();
    const glm::vec2 screenPoint = ToScreenPlane(point);
    CLayer* layer = m_mainLayer;
    CWorld::GetInstance()->PostWorldUpdateTask([=] {
        glm::vec3 position = CWorld::GetInstance()->IsoToThreeD(screenPoint, 0.0f, 1.0f);
        position.x = std::round(position.x);
        position.y = std::round(position.y);
        Entities().SpawnFromArchetype(position, archetype, mirrored, layer, true);
    });
}

void CEditor::Delete()
{
    struct SRecord
    {
        std::shared_ptr<geString> text;
        CLayer* layer;
    };
    auto records = std::make_shared<geVector<SRecord>>();
    History().AddOperation(
        [this, records](geString& name) {
            geVector<CHandle<CEntity>> deleted;
            for (const CHandle<CEntity>& entity : m_selection)
            {
                if (CLayer* layer = entity.IsValid() ? entity->GetLayer() : nullptr)
                {
                    records->push_back({entity->ToString(), layer});
                    deleted.push_back(entity);
                }
            }
            Entities().DestroyEntities(deleted);
            DeselectAll();
            name = "Deleted objects";
        },
        [this, records] {
            for (const SRecord& record : *records)
            {
                CEntity restored;
                restored.FromString(*record.text);
                SelectEntity(*record.layer->AddEntityCopy(restored, false));
            }
            records->clear();
        });
}

void CEditor::Duplicate()
{
    if (!TARVEL_CHECK(m_mainLayer, "No layer named %s found!", kMainLayer))
    {
        return;
    }
    m_pasting = true;
    auto texts = std::make_shared<geVector<std::shared_ptr<geString>>>();
    for (const CHandle<CEntity>& entity : m_selection)
    {
        if (entity.IsValid())
        {
            texts->push_back(entity->ToString());
        }
    }
    DeselectAll();
    CLayer* layer = m_mainLayer;
    m_clipboard = std::make_shared<geVector<std::uint64_t>>();
    History().AddOperation(
        // Its undo leaves the duplicates in place, so a redo finds them there and makes no more.
        [this, texts, layer, clipboard = m_clipboard, made = false](geString& name) mutable {
            name = "Duplicated objects";
            if (std::exchange(made, true))
            {
                return;
            }
            m_pasteAnchor = std::make_unique<CEntity>();
            clipboard->clear();
            glm::vec3 sum(0.0f);
            geVector<CEntity*> duplicates;
            for (const std::shared_ptr<geString>& text : *texts)
            {
                auto duplicate = std::make_unique<CEntity>();
                duplicate->FromString(*text);
                duplicate->RegenerateId();
                CEntity* added = layer->AddEntity(std::move(duplicate));
                SelectEntity(*added);
                sum += added->GetPos();
                duplicates.push_back(added);
            }
            // With nothing to copy, the anchor stays where it was made.
            if (!duplicates.empty())
            {
                m_pasteAnchor->SetPos(glm::round(sum / static_cast<float>(duplicates.size())));
            }
            for (CEntity* duplicate : duplicates)
            {
                duplicate->BindTo(m_pasteAnchor->GetHandle());
                clipboard->push_back(duplicate->GetId());
            }
        },
        [] {});
}

void CEditor::Drop()
{
    // Done but not recorded, since it names nothing.
    History().AddOperation(
        [this, clipboard = m_clipboard](geString& /*name*/) {
            // Last bound first, so that each leaves from the back of the anchor's children.
            for (auto id = clipboard->rbegin(); id != clipboard->rend(); ++id)
            {
                if (const CHandle<CEntity> entity = Entities().GetEntity(*id); entity.IsValid())
                {
                    entity->Unbind();
                }
            }
            clipboard->clear();
            m_pasting = false;
        },
        [] {});
}

void CEditor::SelectInRect(bool adding, const sf::FloatRect& rect)
{
    // By id: an entity that is deleted and restored is another object under the same id.
    auto saved = std::make_shared<geVector<std::uint64_t>>();
    History().AddOperation(
        [this, saved, adding, rect](geString& name) {
            *saved = GetSelectedIds();
            if (!adding)
            {
                DeselectAll();
            }
            for (const CHandle<CEntity>& entity :
                 Entities().GetEntitiesInScreenRect({rect.left, rect.top}, {rect.width, rect.height}))
            {
                if (entity.IsValid())
                {
                    SelectEntity(*entity.Get());
                }
            }
            if (!m_selection.empty())
            {
                name = "Multiple selection";
            }
        },
        [this, saved] {
            DeselectAll();
            for (const std::uint64_t id : *saved)
            {
                if (const CHandle<CEntity> entity = Entities().GetEntity(id); entity.IsValid())
                {
                    SelectEntity(*entity.Get());
                }
            }
            saved->clear();
        });
}

geVector<std::uint64_t> CEditor::GetSelectedIds() const
{
    geVector<std::uint64_t> ids;
    for (const CHandle<CEntity>& entity : m_selection)
    {
        if (entity.IsValid())
        {
            ids.push_back(entity->GetId());
        }
    }
    return ids;
}
