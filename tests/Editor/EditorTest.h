#pragma once

#include "support/WindowTest.h"

#include <Tarvel/History.h>

#include <Rocket/Core.h>
#include <Rocket/Core/ElementText.h>

/// The editor in the running game, with the sample's document, driven through its context as the mouse and the
/// keyboard would. The level's projection keeps x and y, and the camera starts at the origin, so that a point of the
/// level lies at the middle of the window plus its x and y.
class CEditorTest : public CWindowTest
{
protected:
    static constexpr int kShift = Rocket::Core::Input::KM_SHIFT;
    static constexpr int kControl = Rocket::Core::Input::KM_CTRL;

    CEditorTest();

    /// Writes the level "level0" whose one layer, "main_LD", holds these entities.
    void WriteMainLayer(const std::string& entities) const;

    static Rocket::Core::Element& Get(const char* id);
    /// The rows of a data grid, top to bottom.
    static Rocket::Core::ElementList Rows(const char* grid);
    /// What a row's first cell holds.
    static Rocket::Core::Element& Field(const Rocket::Core::Element& row);

    /// In the user interface's units.
    static glm::ivec2 PointOf(float x, float y);
    static void MoveTo(glm::ivec2 point, int modifiers = 0);
    static void Drag(glm::ivec2 from, glm::ivec2 to, int modifiers = 0);
    static void ClickAt(glm::ivec2 point, int modifiers = 0);
    /// In the middle of the element, as laid out by the last update.
    static void ClickOn(const Rocket::Core::Element& element);
    static void Press(Rocket::Core::Input::KeyIdentifier key, int modifiers = 0);

    /// Newest first, as the history dialog lists them.
    static std::vector<std::string> HistoryNames();
    static CHistory& History() { return *CHistory::GetInstance(); }

    /// Whether the entity's sprite shows the editor's highlight; false when no entity has the id.
    static bool IsSelected(std::uint64_t id);
    /// The entities of the layer by their archetype's name, with their positions.
    static std::vector<std::pair<std::string, glm::vec3>> Contents(const char* layer = "main_LD");
};
