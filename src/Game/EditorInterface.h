#pragma once

#include <memory>

namespace Rocket::Core
{
class Context;
}

/// All that the game knows of the level editor.
class IEditor
{
public:
    virtual ~IEditor() = default;

    /// Called after the world is drawn, under the camera's view.
    virtual void DrawSelectionRect() = 0;

    virtual void OnResize(float width, float height) = 0;
};

/// The one function in which the two libraries differ: Tarvel_r's returns null.
std::unique_ptr<IEditor> CreateEditor(Rocket::Core::Context* context);
