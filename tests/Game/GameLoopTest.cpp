/*
 * Plays short scripts of stages against the game loop: joystick events go in, and the terminals,
 * fade, camera and players that result are checked. The fixture writes its level and action map
 * before a stage runs, and a test that needs a player adds the archetypes with WriteGuy. Stages
 * are collected first and run inside Play, so what they share is captured by reference and filled
 * in while the script plays.
 */
#include "support/WindowTest.h"

#include <Tarvel/Components/CharacterComponent.h>
#include <Tarvel/Layer.h>

#include <SFML/Window/Event.hpp>

namespace
{
constexpr int kStartButton = 7;

class GameLoopTest : public CWindowTest
{
protected:
    GameLoopTest()
    {
        WriteLevel({{"main_LD", LayerXml("main_LD")}});
        WriteDatabase("ActionMap", "<CActionMap mName='default'><mInputs>"
                                   "<CInput mInputName='btn:start' mActionName='spawn'/></mInputs></CActionMap>");
    }

    void WriteGuy()
    {
        WriteDatabase("Archetype", ArchetypeXml("Guy", "<CCharacterComponent m_defaultWeaponArch='Gun'/>") +
                                       ArchetypeXml("Gun", "<CWeaponComponent/>"));
    }

    /// As the gamepad of that joystick would. A press and its release within one frame would leave nothing new.
    static CWindowTest::Stage Start(unsigned joystick, bool pressed = true)
    {
        // Both values are captured by copy, because the stage runs after this function has
        // returned.
        return Once([joystick, pressed] {
            sf::Event event{};
            event.type = pressed ? sf::Event::JoystickButtonPressed : sf::Event::JoystickButtonReleased;
            event.joystickButton = {joystick, kStartButton};
            Game().RouteJoystickEvent(event);
        });
    }

    // The step in the middle lets the game see the press as new before the release takes it back.
    static std::vector<CWindowTest::Stage> PressStart(unsigned joystick)
    {
        return {Start(joystick), NextStep(), Start(joystick, false)};
    }
};
} // namespace

TEST_F(GameLoopTest, HasTerminalsFromTheFirstStepOn)
{
    EXPECT_EQ(Game().GetInputTerminalCount(), 0U);
    Play({NextStep(), Once([] {
              EXPECT_EQ(Game().GetInputTerminalCount(), 4U);
              EXPECT_EQ(Capture().getPixel(0, 0), sf::Color::Black);
          })});
}

TEST_F(GameLoopTest, StartsCoveredWithTheCameraToComeAndCallsTheHostBeforeTheLevel)
{
    EXPECT_TRUE(Game().IsFadeRunning(CScreenFade::kStartupFadeId));
    EXPECT_FALSE(Game().IsFadeRunning(0));
    Game().SetCameraCenter({7, 7});
    // Before the first step the new center does not show and (500, 500) stays; the same call after
    // it gives (7, 7).
    EXPECT_EQ(Game().GetCameraCenter(), glm::vec2(500, 500));

    int calls = 0;
    Game().SetInitCallback([&calls] {
        ++calls;
        EXPECT_NE(Game().GetWindow(), nullptr);
        EXPECT_EQ(World().GetLayerByName("main_LD"), nullptr);
    });
    Play({NextStep(), Once([] {
              Game().SetCameraCenter({7, 7});
              EXPECT_EQ(Game().GetCameraCenter(), glm::vec2(7, 7));
              EXPECT_NE(World().GetLayerByName("main_LD"), nullptr);
          })});
    EXPECT_EQ(calls, 1);
}

TEST_F(GameLoopTest, EachTerminalJoinsWithOneGuyAtATime)
{
    WriteGuy();
    CHandle<CEntity> first;
    std::vector<Stage> stages = PressStart(2);
    stages.push_back(Once([&] {
        first = Game().GetPlayer(2);
        ASSERT_TRUE(first.IsValid());
        EXPECT_EQ(first->GetComponent<CCharacterComponent>()->GetTerminal(), Game().GetInputTerminal(2));
        EXPECT_EQ(first->GetPos(), glm::vec3(0.0f));
        EXPECT_FALSE(Game().GetPlayer(0).IsValid());
    }));
    // A second press while the player of terminal 2 still lives must leave the same handle in
    // place.
    std::ranges::copy(PressStart(2), std::back_inserter(stages));
    stages.push_back(NextStep());
    stages.push_back(Once([&] {
        EXPECT_EQ(Game().GetPlayer(2), first);
        Entities().UnSpawnEntity(first);
    }));
    // The removal gets a step of its own before the next press, so that this press finds terminal
    // 2 free and makes a new player.
    stages.push_back(NextStep());
    std::ranges::copy(PressStart(2), std::back_inserter(stages));
    stages.push_back(NextStep());
    stages.push_back(Once([&] {
        EXPECT_FALSE(first.IsValid());
        ASSERT_TRUE(Game().GetPlayer(2).IsValid());
        EXPECT_TRUE(Game().GetPlayer(2)->IsSpawned());
    }));
    Play(stages);
}

TEST_F(GameLoopTest, WithoutGuyNoOneJoins)
{
    std::vector<Stage> stages = PressStart(0);
    stages.push_back(Once([] { EXPECT_FALSE(Game().GetPlayer(0).IsValid()); }));
    Play(stages);
    // One press without the archetype gives one report and spawns nothing.
    ExpectReports({"No player can join: there is no archetype named Guy"});
    EXPECT_THAT(World().GetRuntimeLayer()->GetEntities(), testing::IsEmpty());
}
