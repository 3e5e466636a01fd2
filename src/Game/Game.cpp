/*
 * Brings the UI library up and down with the game object and gives other code its access to
 * terminals, players, cameras and the window. The constructor installs the system and render
 * interfaces before it starts Rocket, and the destructor releases what depends on Rocket before it
 * shuts it down. Configure only stores the window settings; the window, the game view and the
 * editor come later, in Run, so the accessors here cope with their absence. Camera changes go
 * through SetGameView, which keeps the view and m_cameraCenter in step.
 */
#include <Tarvel/Game.h>

#include <Tarvel/Filesystem.h>
#include <Tarvel/Platform.h>
#include <Tarvel/Sound/SoundManager.h>
#include <Tarvel/UI/FileInterfaceRocket.h>
#include <Tarvel/UI/RocketSFMLRenderer.h>
#include <Tarvel/UI/RocketSFMLSystemInterface.h>
#include <Tarvel/World.h>

#include "Core/Math.h"
#include "Game/EditorInterface.h"

#include <Rocket/Controls.h>
#include <Rocket/Core.h>
#include <SFML/Graphics/Texture.hpp>

// No window opens here; the size and mode are kept until Run opens it.
IGame* CreateGame(int width, int height, bool fullscreen)
{
    IGame* game = CGame::GetInstance();
    game->Configure(width, height, fullscreen);
    return game;
}

CGame::CGame()
    : m_systemInterface(std::make_unique<RocketSFMLSystemInterface>()),
      m_renderInterface(std::make_unique<RocketSFMLRenderer>())
{
    // Rocket gets raw pointers and uses them from Initialise until Shutdown, so the members that
    // own the interfaces must outlive that whole span.
    Rocket::Core::SetSystemInterface(m_systemInterface.get());
    Rocket::Core::SetRenderInterface(m_renderInterface.get());
    Rocket::Core::Initialise();
    Rocket::Controls::Initialise();

    // Our file interface is not installed yet, and the library's own takes native paths.
    const std::string font = ToNativePath(CFilesystem::PathRelativeToRoot("data/fonts/Delicious-Roman.otf"));
    if (!Rocket::Core::FontDatabase::LoadFontFace(font.c_str()))
    {
        TARVEL_FAIL("Failed to load font %s", font.c_str());
    }
    ISoundManager::InitSingleton();
}

CGame::~CGame()
{
    // The editor was created with the context, so it goes before the context's reference is given
    // up.
    m_editor.reset();
    if (m_context)
    {
        m_context->RemoveReference();
    }
    // Runs in the destructor body, while the interface members still exist.
    Rocket::Core::Shutdown();
}

void CGame::Configure(int width, int height, bool fullscreen)
{
    m_width = width;
    m_height = height;
    m_fullscreen = fullscreen;
}

CWorld* CGame::GetWorld()
{
    return CWorld::GetInstance();
}

// Never creates a terminal: an index without one gives nullptr. HandlePlayerJoin adds those for 0
// to kMaxPlayers - 1.
CInputTerminal* CGame::GetInputTerminal(int index)
{
    const auto found = m_terminals.find(index);
    return found != m_terminals.end() ? &found->second : nullptr;
}

CHandle<CEntity> CGame::GetPlayer(int index) const
{
    // A stored handle may no longer be valid, so callers test IsValid in either case.
    const auto found = m_players.find(index);
    return found != m_players.end() ? found->second : CHandle<CEntity>();
}

void CGame::SetCameraCenter(const glm::vec2& center)
{
    sf::View view = GetGameView();
    view.setCenter(center.x, center.y);
    SetGameView(view);
}

glm::vec2 CGame::GetCameraCenter()
{
    const sf::Vector2f center = GetGameView().getCenter();
    return {center.x, center.y};
}

void CGame::SetGameView(const sf::View& view)
{
    // The view is empty until SetUp makes it; a camera set before then is dropped.
    if (m_gameView)
    {
        m_gameView = view;
        m_cameraCenter = GetCameraCenter();
    }
}

glm::vec2 CGame::GetInterpolatedCameraCenter(float alpha) const
{
    // Alpha 0 gives the centre before the last step and 1 the current one: from x = 0 to x = 8,
    // alpha 0.25 gives 2.
    return m_previousCameraCenter * (1.0f - alpha) + m_cameraCenter * alpha;
}

void CGame::SetWindowView(const sf::View& view)
{
    if (m_window)
    {
        m_window->setView(view);
    }
}

void CGame::Draw(const sf::Drawable& drawable, const sf::RenderStates& states)
{
    // A close request takes effect in the middle of a pass, and the rest of that pass may still
    // draw.
    if (m_window && m_window->isOpen())
    {
        m_window->draw(drawable, states);
    }
}

// Converts from configured to actual window size, each axis on its own: with 800x600 configured
// and a window of 1600x900, (100, 100) becomes (200, 150). Needs OpenWindow to have run, as it
// makes the window and sets m_configuredSize.
void CGame::ScaleToWindow(sf::Vector2i& point) const
{
    const glm::vec2 windowSize(m_window->getSize().x, m_window->getSize().y);
    const glm::vec2 scaled = glm::vec2(point.x, point.y) * windowSize / m_configuredSize;
    point = {TruncateSaturated<int>(scaled.x), TruncateSaturated<int>(scaled.y)};
}

void CGame::OnRendererResize(float width, float height)
{
    if (m_editor)
    {
        m_editor->OnResize(width, height);
    }
}
