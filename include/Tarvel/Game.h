#pragma once

#include <Tarvel/FixedStep.h>
#include <Tarvel/GameInterface.h>
#include <Tarvel/Handle.h>
#include <Tarvel/InputTerminal.h>
#include <Tarvel/ScreenFade.h>
#include <Tarvel/Singleton.h>

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <optional>

namespace Rocket::Core
{
class Context;
}

class CEntity;
class CFileInterfaceRocket;
class IEditor;
class RocketSFMLRenderer;
class RocketSFMLSystemInterface;

/// The game behind IGame: it owns the window, the user interface, the camera and the players' terminals.
class TARVEL_API CGame final : public IGame, public CSingleton<CGame>
{
public:
    /// Terminals 0 up to this count can join as players.
    static constexpr int kMaxPlayers = 4;

    CGame();
    virtual ~CGame();

    void Run() override;
    void Configure(int width, int height, bool fullscreen) override;
    CWorld* GetWorld() override;
    CInputTerminal* GetInputTerminal(int index) override;
    std::uint64_t GetInputTerminalCount() override { return m_terminals.size(); }
    void SetPostRenderCallback(std::function<void()> callback) override { m_postRenderCallback = std::move(callback); }
    void SetInitCallback(std::function<void()> callback) override { m_initCallback = std::move(callback); }
    void SetCameraCenter(const glm::vec2& center) override;
    glm::vec2 GetCameraCenter() override;
    void StartFade(bool fadeOut, float seconds, std::uint64_t fadeId) override
    {
        m_fade.Start(fadeOut, seconds, fadeId);
    }
    bool IsFadeRunning(std::uint64_t fadeId) override { return m_fade.IsRunning(fadeId); }

    /// Null before Run. Closing it ends Run without the save question.
    sf::RenderWindow* GetWindow() const { return m_window.get(); }

    /// The entity that joined on this terminal; dead when none has, or it is gone.
    CHandle<CEntity> GetPlayer(int index) const;

    /// The camera. Before the first frame it reads as a default view, and setting it does nothing.
    sf::View GetGameView() const { return m_gameView.value_or(sf::View()); }
    void SetGameView(const sf::View& view);

    /// Between the camera's centre at the last fixed step (alpha 0) and its present one (alpha 1).
    glm::vec2 GetInterpolatedCameraCenter(float alpha) const;

    /// These two do nothing unless the window is open.
    void SetWindowView(const sf::View& view);
    void Draw(const sf::Drawable& drawable, const sf::RenderStates& states);

    /// The size that Run asked for. The user interface keeps it, whatever size the window has.
    glm::vec2 GetConfiguredSize() const { return m_configuredSize; }

    /// From the configured size to window pixels. The window must exist.
    void ScaleToWindow(sf::Vector2i& point) const;

    void OnRendererResize(float width, float height);

    /// Every window event passes through these four; each ignores the types it doesn't handle.
    void RouteJoystickEvent(const sf::Event& event);
    void RouteKeyboardEvent(const sf::Event& event);
    void RouteMouseEvent(const sf::Event& event);
    void ForwardEventToRocket(const sf::Event& event);

private:
    void SetUp();
    void OpenWindow();
    void PollEvents();
    void OnCloseRequest();
    void UpdateAndDrawWorld(std::chrono::milliseconds now);
    void DrawOverlays(float passSeconds);
    void Frame(std::chrono::milliseconds now);
    void Update(float dt);
    void HandlePlayerJoin();
    void SpawnPlayer(int index);

    int m_width = 1600;
    int m_height = 900;
    bool m_fullscreen = false;
    glm::vec2 m_configuredSize{0.0f};
    std::unique_ptr<sf::RenderWindow> m_window;

    std::optional<sf::View> m_gameView;
    glm::vec2 m_previousCameraCenter{0.0f};
    glm::vec2 m_cameraCenter{0.0f};

    CScreenFade m_fade;
    std::unique_ptr<sf::Texture> m_fadeTexture;
    sf::Sprite m_fadeSprite;

    CFixedStep m_fixedStep;
    bool m_frameStatsRequested = false;
    std::function<void()> m_postRenderCallback;
    std::function<void()> m_initCallback;

    std::unique_ptr<RocketSFMLSystemInterface> m_systemInterface;
    std::unique_ptr<RocketSFMLRenderer> m_renderInterface;
    std::unique_ptr<CFileInterfaceRocket> m_fileInterface;

    /// The game holds one reference.
    Rocket::Core::Context* m_context = nullptr;

    /// Null in Tarvel_r.
    std::unique_ptr<IEditor> m_editor;

    /// Node-based: characters point into the terminals.
    geHashMap<int, CInputTerminal> m_terminals;
    geHashMap<int, CHandle<CEntity>> m_players;
};
