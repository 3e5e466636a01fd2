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

    /// Takes every key as released. Called when the window loses the focus, after which it hears no release of the keys
    /// held then: a box that a key press raised takes the focus, and that key's release with it.
    virtual void ReleaseKeys() = 0;
};

/// The one function in which the two libraries differ: Tarvel_r's returns null.
std::unique_ptr<IEditor> CreateEditor(Rocket::Core::Context* context);
