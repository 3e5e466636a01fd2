#pragma once

#include <Tarvel/Export.h>

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>

class CInputTerminal;
class CWorld;

/// The game as its host drives it. The host calls Tarvel_Init, CDatabaseCollection::LoadAllDatabases, CreateGame and
/// Run, in that order and on one thread. Nothing is torn down afterwards.
class TARVEL_API IGame
{
public:
    /// Opens the window, loads the level "level0" and runs until the window is closed. Call it once.
    virtual void Run() = 0;

    /// Has an effect only before Run.
    virtual void Configure(int width, int height, bool fullscreen) = 0;

    virtual CWorld* GetWorld() = 0;

    /// Terminal n is fed by joystick n, and terminal 0 by keyboard and mouse as well. Null when there is none: 0 to 3
    /// exist from the first fixed step on.
    virtual CInputTerminal* GetInputTerminal(int index) = 0;
    virtual std::uint64_t GetInputTerminalCount() = 0;

    /// Called in every frame after the user interface is drawn, under the window's default view.
    virtual void SetPostRenderCallback(std::function<void()> callback) = 0;

    /// Called once, when the window and the user-interface context "default" exist and the level is not yet loaded.
    virtual void SetInitCallback(std::function<void()> callback) = 0;

    /// A point of the screen plane. The camera exists from the first frame on; before that, setting it does nothing.
    virtual void SetCameraCenter(const glm::vec2& center) = 0;
    virtual glm::vec2 GetCameraCenter() = 0;

    /// See CScreenFade. The id is the host's own, by which it asks after the fade.
    virtual void StartFade(bool fadeOut, float seconds, std::uint64_t fadeId) = 0;
    virtual bool IsFadeRunning(std::uint64_t fadeId) = 0;

protected:
    ~IGame() = default;
};

/// The one game, configured with these values.
extern "C" TARVEL_API IGame* CreateGame(int width, int height, bool fullscreen);
