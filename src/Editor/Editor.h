#pragma once

#include "Editor/ArchetypeDialog.h"
#include "Editor/HistoryDialog.h"
#include "Editor/LayerDialog.h"
#include "Game/EditorInterface.h"

#include <Tarvel/Entity.h>

#include <SFML/Graphics/Rect.hpp>
#include <glm/vec2.hpp>

#include <unordered_map>
#include <unordered_set>

/// Edits the running level through the document "data/UI/editor/editor.rml": places the archetype picked in the
/// browser, selects with a rectangle, deletes, duplicates and drops, pans with the middle button and saves. Every
/// change goes through the history.
class CEditor final : public CRocketWindow, public IEditor
{
public:
    /// Where placed and duplicated objects go.
    static constexpr const char* kMainLayer = "main_LD";

    /// A null context, or a document that doesn't load, is reported and leaves the editor without its panels.
    explicit CEditor(Rocket::Core::Context* context);
    ~CEditor() override;

    void DrawSelectionRect() override;
    void OnResize(float /*width*/, float /*height*/) override {}
    void ReleaseKeys() override;

    /// Each entity is in the selection at most once, and shows it in its sprite.
    void SelectEntity(CEntity& entity);
    void DeselectEntity(CEntity& entity);
    void GetSelection(geVector<CHandle<CEntity>>& selection) const { selection = m_selection; }

private:
    void LoadDocument(Rocket::Core::Context& context);
    void AddHandlers();

    void OnKeyDown(Rocket::Core::Event& event);
    void OnKeyUp(Rocket::Core::Event& event);
    void OnMouseDown(Rocket::Core::Event& event);
    void OnMouseUp(Rocket::Core::Event& event);
    void OnMouseMove(Rocket::Core::Event& event);
    void OnClick(Rocket::Core::Event& event);

    /// The point of the world's screen plane that lies under a point of the user interface in the game's view.
    static glm::vec2 ToScreenPlane(const glm::vec2& point);

    void Place(const glm::vec2& point) const;
    void Delete();
    void Duplicate();
    void Drop();
    void SelectInRect(bool adding, const sf::FloatRect& rect);
    /// Makes the duplicates of a paste, selected and bound to a new anchor, and lists them in the clipboard.
    void MakeDuplicates(const geVector<std::shared_ptr<geString>>& texts, CLayer& layer);

    /// What an edit took out of a layer: the text of its entities as they were, to put them back under their ids.
    struct SRemoved
    {
        CLayer* layer;
        geString entities;
    };
    using Removed = geVector<SRemoved>;

    /// Takes those of the entities that are in a layer of the level out of it, and returns each as it was.
    static Removed Remove(const geVector<CHandle<CEntity>>& entities);
    /// Puts them back under their ids and selects them, then forgets them.
    void Restore(Removed& removed);

    /// Whether the handle's entity is in the level: entered, and its unspawn not queued.
    static bool IsInLevel(const CHandle<CEntity>& entity);
    /// The ids of the selected entities that are in the level.
    geVector<std::uint64_t> GetSelectedIds() const;
    void SelectByIds(const geVector<std::uint64_t>& ids);
    /// The entities of the level with those ids; an empty handle for each id that none has.
    static geVector<CHandle<CEntity>> FindByIds(const geVector<std::uint64_t>& ids);
    void DeselectAll();

    CLayerDialog m_layerDialog;
    CArchetypeDialog m_archetypeDialog;
    CHistoryDialog m_historyDialog;

    /// The keys pressed and not yet released. A held key repeats its keydown, and each edit is made once a press.
    std::unordered_set<int> m_keysDown;

    bool m_panning = false;
    /// The mouse at the last step of the pan, in the user interface's units.
    glm::vec2 m_panAnchor{0.0f};

    bool m_selecting = false;
    /// In the user interface's units: where the drag began, and how far the mouse has gone from there.
    sf::FloatRect m_screenRect;

    /// In the order of selecting; a destroyed entity's handle stays, invalid, until the selection is cleared.
    geVector<CHandle<CEntity>> m_selection;
    /// The same handles by their entity, to tell at once whether one is selected.
    std::unordered_map<const CEntity*, CHandle<CEntity>> m_selected;
    /// Holds a reference; null without a document.
    Rocket::Core::ElementDocument* m_document = nullptr;
    /// Null when the level has no layer "main_LD".
    CLayer* m_mainLayer = nullptr;

    /// From a duplication to the click that drops the duplicates, which follow the anchor until then.
    bool m_pasting = false;
    std::shared_ptr<geVector<std::uint64_t>> m_clipboard = std::make_shared<geVector<std::uint64_t>>();
    /// In no layer.
    std::unique_ptr<CEntity> m_pasteAnchor;
};
