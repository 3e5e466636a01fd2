/*
 * Drives the game from start-up until its window closes. Run calls SetUp once, then repeats a
 * pass: events go to the input routes and to Rocket, the world is updated and drawn, the overlays
 * go on top, and the window shows the result. The world advances in fixed steps derived from a
 * clock reading, while the screen fade follows the real length of a pass. Closing the window in
 * the event phase does not cut the pass short, so later phases must cope with a closed window.
 */
#include <Tarvel/Game.h>

#include <Tarvel/Diagnostics.h>
#include <Tarvel/EtwTracer.h>
#include <Tarvel/Filesystem.h>
#include <Tarvel/GameTime.h>
#include <Tarvel/History.h>
#include <Tarvel/Profiler.h>
#include <Tarvel/Script/ScriptManager.h>
#include <Tarvel/UI/FileInterfaceRocket.h>
#include <Tarvel/UI/RocketSFMLRenderer.h>
#include <Tarvel/World.h>

#include "Game/EditorInterface.h"
#include "Platform/System.h"
#include "Resources/ImageFiles.h"

#include <Rocket/Core.h>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Window/Event.hpp>

namespace
{
constexpr const char* kWindowTitle = "Tarvel engine v0.1";
constexpr const char* kFirstLevel = "level0";

/// Runs from the moment the library is loaded.
const sf::Clock kGameClock;

void InstallTimers()
{
    // Both timers advance by one fixed step whenever they are updated, which CGame::Update does
    // once per step, so they follow simulated time and not the wall clock. The lambda copies the
    // timer because it is kept beyond this loop.
    for (const CGameTime::ETimerType timer : {CGameTime::ETimerType::System, CGameTime::ETimerType::Game})
    {
        CGameTime::GetInstance()->SetUpdater([timer](CGameTime::ETimerType& type, float& step) {
            type = timer;
            step = CFixedStep::kStepSeconds;
        });
    }
}

/// The user answered, and hears how the save went however often they ask.
bool SaveAsAsked()
{
    const CReportRound round;
    return CWorld::GetInstance()->Save();
}

// Shows how many passes were counted since the last title change. The title changes at the first
// pass that ends a second or more after the previous change, which spares the window a new title
// in every pass.
class CFrameRateTitle
{
public:
    void CountPass(sf::Window& window)
    {
        ++m_passes;
        if (m_clock.getElapsedTime() >= sf::seconds(1.0f))
        {
            window.setTitle(std::string(kWindowTitle) + " (" + std::to_string(m_passes) + " FPS)");
            m_passes = 0;
            m_clock.restart();
        }
    }

private:
    sf::Clock m_clock;
    std::uint64_t m_passes = 0;
};
} // namespace

void CGame::Run()
{
    SetUp();
    CFrameRateTitle title;
    // Started after SetUp, so that loading time does not count towards the first fade step.
    sf::Clock passClock;
    while (m_window->isOpen())
    {
        CEtwTracer::GetInstance()->Trace(L"Game Engine: Starting frame");
        const std::chrono::microseconds now(kGameClock.getElapsedTime().asMicroseconds());
        {
            TARVEL_PROFILE("Clear stats");
            CSimpleProfiler::Clear();
        }
        PollEvents();
        // Rounding down loses no time for good, because this is the time since the clock started
        // and not the length of a pass: readings of 16.7, 33.4 and 50.1 ms give 16, 33 and 50.
        UpdateAndDrawWorld(std::chrono::floor<std::chrono::milliseconds>(now));
        DrawOverlays(passClock.restart().asSeconds());
        m_window->display();
        title.CountPass(*m_window);
    }
    CSimpleProfiler::PrintAll();
}

// The order matters: OpenWindow creates the window and the Rocket context that later steps use,
// the callback runs before the first level loads, and the editor is made from the finished
// context.
void CGame::SetUp()
{
    InstallTimers();
    Platform::RaiseThreadPriority();
    OpenWindow();
    if (m_initCallback)
    {
        m_initCallback();
    }
    CWorld::GetInstance()->Load(kFirstLevel);
    m_editor = CreateEditor(m_context);

    // Centred on the world's origin: at 800x600 it shows x from -400 to 400 and y from -300 to
    // 300.
    m_gameView.emplace(sf::Vector2f(0.0f, 0.0f), sf::Vector2f(m_configuredSize.x, m_configuredSize.y));
    m_window->setView(*m_gameView);
    m_window->setVerticalSyncEnabled(true);

    CScriptManager::GetInstance()->Init();

    // The sprite keeps a pointer to the texture, so the texture lives in a member. It is loaded
    // before it is set, since the sprite takes its rectangle from the texture's size at that
    // moment.
    m_fadeTexture = std::make_unique<sf::Texture>();
    LoadTextureFile(*m_fadeTexture, ToNativePath(CFilesystem::PathRelativeToRoot("data/textures/fadescreen.png")));
    m_fadeSprite.setTexture(*m_fadeTexture);
}

void CGame::OpenWindow()
{
    // Stays as configured when the window is resized; the views and ScaleToWindow measure against
    // it.
    m_configuredSize = glm::vec2(m_width, m_height);
    const sf::VideoMode mode(static_cast<unsigned>(m_width), static_cast<unsigned>(m_height));
    sf::ContextSettings settings;
    settings.majorVersion = 2;
    settings.minorVersion = 0;
    m_window = std::make_unique<sf::RenderWindow>(mode, kWindowTitle,
                                                  m_fullscreen ? sf::Style::Fullscreen : sf::Style::Default, settings);

    // The renderer draws into this window, so it needs the target before the context first
    // renders.
    m_renderInterface->SetRenderTarget(m_window.get());
    m_fileInterface = std::make_unique<CFileInterfaceRocket>();
    Rocket::Core::SetFileInterface(m_fileInterface.get());
    m_context = Rocket::Core::CreateContext("default", Rocket::Core::Vector2i(m_width, m_height));
}

void CGame::PollEvents()
{
    TARVEL_PROFILE("SFML events");
    // Empties the queue in one pass. Once an event has closed the window, pollEvent returns false
    // and the loop ends.
    for (sf::Event event{}; m_window->pollEvent(event);)
    {
        RouteJoystickEvent(event);
        RouteKeyboardEvent(event);
        RouteMouseEvent(event);
        if (event.type == sf::Event::JoystickConnected)
        {
            TraceImpl("Joystick %u connected", event.joystickConnect.joystickId);
        }
        else if (event.type == sf::Event::Closed)
        {
            OnCloseRequest();
        }
        ForwardEventToRocket(event);
    }
}

void CGame::OnCloseRequest()
{
    using EAnswer = SMessageBox::EAnswer;
    // The question is asked only with an editor and unsaved changes; otherwise the answer counts
    // as No, which closes. After Yes the window closes only if the save succeeds, so a failed
    // save, like Cancel, keeps it open.
    const EAnswer answer =
        m_editor && CHistory::GetInstance()->IsDirty()
            ? ShowMessageBox({"Tarvel", "Do you want to save changes?", SMessageBox::EButtons::YesNoCancel})
            : EAnswer::No;
    if (answer == EAnswer::No || (answer == EAnswer::Yes && SaveAsAsked()))
    {
        m_window->close();
    }
}

void CGame::UpdateAndDrawWorld(std::chrono::milliseconds now)
{
    if (m_window->isOpen())
    {
        TARVEL_PROFILE("Clear frame");
        m_window->clear(sf::Color::Black);
    }
    if (m_context)
    {
        TARVEL_PROFILE("Rocket context update");
        m_context->Update();
    }
    {
        TARVEL_PROFILE("Frame");
        Frame(now);
    }
    // Update may set the flag in several steps of one pass; taking and clearing it here prints
    // once for all of them, after the "Frame" scope has ended.
    if (std::exchange(m_frameStatsRequested, false))
    {
        TraceImpl("Frame stats requested");
        CSimpleProfiler::PrintAll();
    }
}

void CGame::DrawOverlays(float passSeconds)
{
    if (m_context)
    {
        // The context was created at the configured size, so this view stretches the interface
        // over the window, whatever its present size and wherever the game camera looks.
        m_window->setView(sf::View(sf::FloatRect(0.0f, 0.0f, m_configuredSize.x, m_configuredSize.y)));
        m_context->Render();
    }
    if (m_postRenderCallback)
    {
        m_window->setView(m_window->getDefaultView());
        m_postRenderCallback();
    }

    // The cover comes last so that it also hides the interface and whatever the callback drew.
    m_fade.Advance(passSeconds);
    TraceImpl("fadeopc: %f", m_fade.GetOpacity());
    // A clear cover changes no pixel, but would still be blended over all of them.
    if (const auto alpha = static_cast<sf::Uint8>(255.0f * m_fade.GetOpacity()); alpha != 0)
    {
        // White leaves the texture's own colours alone and only scales its opacity: 0.5 gives an
        // alpha of 127. Below 1/255 the alpha is 0 and the sprite is skipped.
        m_fadeSprite.setColor(sf::Color(255, 255, 255, alpha));
        m_window->setView(m_window->getDefaultView());
        Draw(m_fadeSprite, sf::RenderStates::Default);
    }
}
