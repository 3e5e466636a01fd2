#include <Tarvel/Tarvel.h>

#include <SFML/Window.hpp>
#include <glm/geometric.hpp>

#include <cstdio>
#include <cstdlib>

namespace
{
constexpr std::uint64_t kHeapSize = std::uint64_t{256} << 20;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

/// Sent by the Event nodes of data/behaviors/beacon.graphml.
struct SBeaconEvent : SBehaviorEvent
{
    TARVEL_HEAP_CLASS(SBeaconEvent, SBehaviorEvent)

    void SetFromParamMap(const ParamMap& params) override { m_state = GetParamValue(params, "state"); }

    geString m_state;
};

TARVEL_REGISTER(SBeaconEvent) {}

/// Shows the animation state that the entity's behaviour asks for.
class CBeaconComponent : public CComponent
{
    TARVEL_HEAP_CLASS(CBeaconComponent, CComponent)

private:
    void RegisterEvents() override { RegisterHandler<&CBeaconComponent::OnBeaconEvent>(this); }

    bool OnBeaconEvent(SBeaconEvent* event)
    {
        CChangeAnimState change;
        change.m_stateName = event->m_state;
        GetOwner()->SendEvent(&change);
        return true;
    }
};

TARVEL_REGISTER(CBeaconComponent) {}

/// Keeps the camera on the player while the player moves, and leaves it alone otherwise, so that the editor can pan.
void Follow(CGame& game, const CEntity& player, glm::vec3& lastPosition)
{
    if (std::exchange(lastPosition, player.GetPos()) != player.GetPos())
    {
        game.SetCameraCenter(game.GetWorld()->ThreeDToIso(player.GetPos(), 1.0f));
    }
}

/// The keyboard has no right stick, so the pointer stands in for it.
void AimAtPointer(CGame& game, const CEntity& player)
{
    constexpr int kAimXAxis = 4;
    constexpr int kAimYAxis = 3;
    constexpr float kPixelsAboveGround = 18.0f;
    // Only the direction counts; a long vector keeps the terminal's dead zone from bending it.
    constexpr float kDeflection = 10000.0f;

    const sf::RenderWindow& window = *game.GetWindow();
    const sf::Vector2f pointer = window.mapPixelToCoords(sf::Mouse::getPosition(window), game.GetGameView());
    const glm::vec3 target = game.GetWorld()->IsoToThreeD({pointer.x, pointer.y + kPixelsAboveGround}, 0.0f, 1.0f);
    const glm::vec2 aim = glm::vec2(target - player.GetPos()) * kDeflection;
    game.GetInputTerminal(0)->SetJoystickMoved(kAimXAxis, aim.x);
    game.GetInputTerminal(0)->SetJoystickMoved(kAimYAxis, aim.y);
}
} // namespace

int main()
{
    if (!IsDisplayAvailable())
    {
        std::fputs("Tarvel needs a display to open its window, and there is none (is DISPLAY set?)\n", stderr);
        return EXIT_FAILURE;
    }

    Tarvel_Init(kHeapSize);
    CDatabaseCollection::GetInstance()->LoadAllDatabases();

    IGame* game = CreateGame(kWidth, kHeight, false);
    game->SetPostRenderCallback([lastPosition = glm::vec3(0.0f)]() mutable {
        CGame& running = *CGame::GetInstance();
        if (const CEntity* player = running.GetPlayer(0).Get())
        {
            Follow(running, *player, lastPosition);
            if (!sf::Joystick::isConnected(0))
            {
                AimAtPointer(running, *player);
            }
        }
    });
    game->Run();
    return EXIT_SUCCESS;
}
