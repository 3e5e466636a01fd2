#include "Editor/Editor.h"

#include <Tarvel/Archive.h>
#include <Tarvel/Assert.h>
#include <Tarvel/Components/BindingComponent.h>
#include <Tarvel/EntitySystem.h>
#include <Tarvel/History.h>
#include <Tarvel/World.h>

#include <glm/common.hpp>

#include <algorithm>
#include <sstream>
#include <unordered_set>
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

/// In any order, each id at most once in each.
bool HaveSameIds(const geVector<std::uint64_t>& first, const geVector<std::uint64_t>& second)
{
    const std::unordered_set<std::uint64_t> ids(first.begin(), first.end());
    return first.size() == second.size() &&
           std::ranges::all_of(second, [&ids](std::uint64_t id) { return ids.contains(id); });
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
    // A redo deletes what the first run deleted, whatever has been selected since without a record.
    auto deleted = std::make_shared<geVector<std::uint64_t>>();
    auto removed = std::make_shared<Removed>();
    History().AddOperation(
        [this, deleted, removed, first = true](geString& name) mutable {
            if (std::exchange(first, false))
            {
                *deleted = GetSelectedIds();
            }
            *removed = Remove(FindByIds(*deleted));
            DeselectAll();
            if (!removed->empty())
            {
                name = "Deleted objects";
            }
        },
        [this, removed] { Restore(*removed); });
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
        if (IsInLevel(entity))
        {
            texts->push_back(entity->ToString());
        }
    }
    const auto sources = std::make_shared<geVector<std::uint64_t>>(GetSelectedIds());
    CLayer* layer = m_mainLayer;
    m_clipboard = std::make_shared<geVector<std::uint64_t>>();
    // The duplicates by id, and as they were when last undone: a redo puts the same ones back where they were.
    auto made = std::make_shared<geVector<std::uint64_t>>();
    auto removed = std::make_shared<Removed>();
    History().AddOperation(
        [this, texts, layer, made, removed, first = true](geString& name) mutable {
            if (!texts->empty())
            {
                name = "Duplicated objects";
            }
            DeselectAll();
            if (!std::exchange(first, false))
            {
                Restore(*removed);
                return;
            }
            MakeDuplicates(*texts, *layer);
            *made = *m_clipboard;
        },
        [this, sources, made, removed, clipboard = m_clipboard] {
            *removed = Remove(FindByIds(*made));
            DeselectAll();
            SelectByIds(*sources);
            // Nothing is left to drop.
            if (clipboard == m_clipboard)
            {
                clipboard->clear();
                m_pasting = false;
            }
        });
}

void CEditor::MakeDuplicates(const geVector<std::shared_ptr<geString>>& texts, CLayer& layer)
{
    m_pasteAnchor = std::make_unique<CEntity>();
    m_clipboard->clear();
    glm::vec3 sum(0.0f);
    geVector<CEntity*> duplicates;
    for (const std::shared_ptr<geString>& text : texts)
    {
        auto duplicate = std::make_unique<CEntity>();
        duplicate->FromString(*text);
        duplicate->RegenerateId();
        CEntity* added = layer.AddEntity(std::move(duplicate));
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
        m_clipboard->push_back(duplicate->GetId());
    }
}

void CEditor::Drop()
{
    // Their binding to the anchor is in what a save writes.
    if (std::ranges::any_of(*m_clipboard, [](std::uint64_t id) { return Entities().GetEntity(id).IsValid(); }))
    {
        History().MarkDirty();
    }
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
    // By id: an entity that is deleted and restored is another object under the same id. A redo selects what the first
    // run selected: a click on empty ground deselects without a record, and the rows after it must not see that.
    auto saved = std::make_shared<geVector<std::uint64_t>>();
    auto chosen = std::make_shared<geVector<std::uint64_t>>();
    History().AddOperation(
        [this, saved, chosen, adding, rect, first = true](geString& name) mutable {
            *saved = GetSelectedIds();
            if (!adding || !first)
            {
                DeselectAll();
            }
            if (!std::exchange(first, false))
            {
                SelectByIds(*chosen);
                return;
            }
            for (const CHandle<CEntity>& entity :
                 Entities().GetEntitiesInScreenRect({rect.left, rect.top}, {rect.width, rect.height}))
            {
                SelectEntity(*entity.Get());
            }
            *chosen = GetSelectedIds();
            // One that selects what was selected, or nothing, changes nothing that a row must keep.
            if (!chosen->empty() && !HaveSameIds(*chosen, *saved))
            {
                name = "Multiple selection";
            }
        },
        [this, saved] {
            DeselectAll();
            SelectByIds(*saved);
            saved->clear();
        });
}

CEditor::Removed CEditor::Remove(const geVector<CHandle<CEntity>>& entities)
{
    Removed removed;
    geVector<CHandle<CEntity>> taken;
    // Each layer's record by its place in the list, which keeps the order in which the layers first came.
    geHashMap<const CLayer*, std::size_t> records;
    for (const CHandle<CEntity>& entity : entities)
    {
        CLayer* layer = IsInLevel(entity) ? entity->GetLayer() : nullptr;
        if (!layer)
        {
            continue;
        }
        const auto [record, added] = records.try_emplace(layer, removed.size());
        if (added)
        {
            removed.push_back({layer, {}});
        }
        removed[record->second].entities += *entity->ToString();
        taken.push_back(entity);
    }
    Entities().DestroyEntities(taken);
    return removed;
}

void CEditor::Restore(Removed& removed)
{
    geVector<CEntity*> restored;
    for (const SRemoved& record : removed)
    {
        // One document for all, read as a layer's file is: one for each entity would cost three times as much.
        std::istringstream text("<CLayer><mEntities>" + std::string(record.entities) + "</mEntities></CLayer>");
        if (const std::unique_ptr<CLayer> read = CInputArchive(text).LoadRootObject<CLayer>())
        {
            std::ranges::copy(record.layer->TakeEntities(*read), std::back_inserter(restored));
        }
    }
    // Once all are entered, as a level's are: left to the next step, a chain's links would join in no order, each
    // after those below it.
    for (CEntity* entity : restored)
    {
        CBindingComponent::JoinLineageOf(*entity);
        SelectEntity(*entity);
    }
    removed.clear();
}
