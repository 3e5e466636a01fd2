#pragma once

#include <Tarvel/Export.h>

#include <Rocket/Core.h>
#include <SFML/System/Clock.hpp>
#include <SFML/Window/Keyboard.hpp>

namespace sf
{
class Window;
}

/// The user interface's clock and log, and its reading of the keyboard.
class TARVEL_API RocketSFMLSystemInterface : public Rocket::Core::SystemInterface
{
public:
    /// The KeyModifier bits of the keys that are down right now. Needs a display.
    static int GetKeyModifiers(const sf::Window* window);

    /// KI_UNKNOWN for punctuation, the Alt and system keys, Page Up and Page Down.
    static Rocket::Core::Input::KeyIdentifier TranslateKey(sf::Keyboard::Key key);

    float GetElapsedTime() override { return m_clock.getElapsedTime().asSeconds(); }

    /// Writes a line to standard output.
    bool LogMessage(Rocket::Core::Log::Type type, const Rocket::Core::String& message) override;

private:
    sf::Clock m_clock;
};
