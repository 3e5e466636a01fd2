/*
 * Builds the editor over one interface document and keeps the selection that its edits work on.
 * Construction looks up the main layer, loads the document, hands it to the three panels and then
 * binds the buttons and the window's input events. The selection lives in two containers that
 * change together: a list in the order of selecting, and a map by address that tells whether an
 * entity is in it. Operations in the history hold ids rather than handles, and come back here
 * through FindByIds and SelectByIds when they run.
 */
#include "Editor/Editor.h"

#include "Editor/ArchetypePreviewDecorator.h"

#include <Tarvel/Assert.h>
#include <Tarvel/Components/GfxAndSoundComponent.h>
#include <Tarvel/EntitySystem.h>
#include <Tarvel/Game.h>
#include <Tarvel/History.h>
#include <Tarvel/World.h>

#include <SFML/Graphics/RectangleShape.hpp>

#include <algorithm>

using namespace Rocket::Core;

namespace
{
constexpr const char* kDocumentPath = "data/UI/editor/editor.rml";
const sf::Color kRectOutline(0, 255, 0, 255);
const sf::Color kRectFill(0, 255, 0, 30);

void ShowSelected(CEntity& entity, bool selected)
{
    // An entity without this component can be selected all the same; it just shows no mark.
    if (auto* sprite = entity.GetComponent<CGfxAndSoundComponent>())
    {
        sprite->SetSelected(selected);
    }
}
} // namespace

std::unique_ptr<IEditor> CreateEditor(Context* context)
{
    return std::make_unique<CEditor>(context);
}

CEditor::CEditor(Context* context) : CRocketWindow("game_window"), m_historyDialog(CHistory::GetInstance())
{
    // Looked up once, and may be null: Place then reports it and goes on, while Duplicate gives
    // up.
    m_mainLayer = CWorld::GetInstance()->GetLayerByName(kMainLayer);
    if (!context)
    {
        TARVEL_FAIL("Rocket context can not be null");
        return;
    }
    LoadDocument(*context);
}

CEditor::~CEditor()
{
    if (m_document)
    {
        // The panels are members, so they are still alive here. LoadDocument returned the document
        // with a reference that is the editor's own to give up.
        m_document->Close();
        m_document->RemoveReference();
    }
}

void CEditor::LoadDocument(Context& context)
{
    m_document = context.LoadDocument(kDocumentPath);
    if (!m_document)
    {
        TARVEL_FAIL("Failed to load editor UI: %s", kDocumentPath);
        return;
    }
    for (CRocketWindow* dialog :
         std::initializer_list<CRocketWindow*>{&m_archetypeDialog, &m_layerDialog, &m_historyDialog})
    {
        dialog->Init(m_document);
        dialog->SetVisible(false);
    }
    m_document->Show(ElementDocument::FOCUS);
    CArchetypePreviewDecoratorInstancer::Register();
    Init(m_document);
    AddHandlers();
}

void CEditor::AddHandlers()
{
    const auto toggle = [](CRocketWindow& window) {
        // The reference may be kept, since the windows passed in are members of the editor and not
        // locals.
        return [&window](const Event&) {
            window.SetVisible(!window.IsVisible());
            window.RefreshLayout();
        };
    };
    AddEventHandler("archetypes_btn", "click", toggle(m_archetypeDialog));
    AddEventHandler("layers_btn", "click", toggle(m_layerDialog));
    AddEventHandler("history_btn", "click", toggle(m_historyDialog));
    AddEventHandler("save_btn", "click", [](const Event&) {
        // A failed save has reported why, and leaves the changes unsaved. Each click is heard.
        const CReportRound round;
        if (CWorld::GetInstance()->Save())
        {
            CHistory::GetInstance()->ClearDirty();
        }
    });

    // Bound to the window, these also hear what bubbles up from the elements inside it, so
    // handlers that concern only the level check the event's target.
    const char* window = GetId().c_str();
    AddEventHandler(window, "keydown", [this](Event& event) { OnKeyDown(event); });
    AddEventHandler(window, "keyup", [this](Event& event) { OnKeyUp(event); });
    AddEventHandler(window, "mousedown", [this](Event& event) { OnMouseDown(event); });
    AddEventHandler(window, "mouseup", [this](Event& event) { OnMouseUp(event); });
    AddEventHandler(window, "mousemove", [this](Event& event) { OnMouseMove(event); });
    AddEventHandler(window, "click", [this](Event& event) { OnClick(event); });
}

void CEditor::DrawSelectionRect()
{
    if (!m_selecting)
    {
        return;
    }
    const sf::View view = CGame::GetInstance()->GetGameView();
    sf::RectangleShape shape({m_screenRect.width, m_screenRect.height});
    // The shape's position stays at zero and SFML subtracts the origin, so the origin is the
    // wanted corner negated. With a view of 800 by 600 centred at (1000, 500) and a drag from (10,
    // 20), it is (-610, -220), which puts the corner at (610, 220), where ToScreenPlane puts it
    // too.
    shape.setOrigin(view.getSize() * 0.5f - view.getCenter() - sf::Vector2f(m_screenRect.left, m_screenRect.top));
    shape.setOutlineColor(kRectOutline);
    shape.setOutlineThickness(1.0f);
    shape.setFillColor(kRectFill);
    CGame::GetInstance()->Draw(shape, sf::RenderStates::Default);
}

void CEditor::SelectEntity(CEntity& entity)
{
    // A selected entity that is destroyed leaves an invalid handle here, so that one made later at its address is new.
    CHandle<CEntity>& selected = m_selected[&entity];
    // For an entity not selected before, the lookup has just made an empty handle, which differs
    // from it as well.
    if (selected.Get() != &entity)
    {
        selected = entity.GetHandle();
        m_selection.push_back(selected);
        ShowSelected(entity, true);
    }
}

void CEditor::DeselectEntity(CEntity& entity)
{
    if (const auto found = m_selected.find(&entity); found != m_selected.end() && found->second.Get() == &entity)
    {
        m_selected.erase(found);
        ShowSelected(entity, false);
        // Sure to be found, because SelectEntity fills both containers and DeselectAll empties
        // both; erasing at the end would be undefined.
        m_selection.erase(std::ranges::find(m_selection, entity.GetHandle()));
    }
}

void CEditor::DeselectAll()
{
    for (const CHandle<CEntity>& entity : m_selection)
    {
        if (entity.IsValid())
        {
            ShowSelected(*entity.Get(), false);
        }
    }
    m_selection.clear();
    m_selected.clear();
}

void CEditor::SelectByIds(const geVector<std::uint64_t>& ids)
{
    // Adds to the selection, so callers that want exactly these ids call DeselectAll first.
    for (const CHandle<CEntity>& entity : FindByIds(ids))
    {
        if (entity.IsValid())
        {
            SelectEntity(*entity.Get());
        }
    }
}

geVector<CHandle<CEntity>> CEditor::FindByIds(const geVector<std::uint64_t>& ids)
{
    geVector<CHandle<CEntity>> entities;
    for (const std::uint64_t id : ids)
    {
        entities.push_back(CEntitySystem::GetInstance()->GetEntity(id));
    }
    return entities;
}

bool CEditor::IsInLevel(const CHandle<CEntity>& entity)
{
    // The validity test comes first, since the handle is dereferenced after it.
    return entity.IsValid() && CEntitySystem::GetInstance()->IsInLevel(*entity.Get());
}

geVector<std::uint64_t> CEditor::GetSelectedIds() const
{
    geVector<std::uint64_t> ids;
    for (const CHandle<CEntity>& entity : m_selection)
    {
        if (IsInLevel(entity))
        {
            ids.push_back(entity->GetId());
        }
    }
    return ids;
}
