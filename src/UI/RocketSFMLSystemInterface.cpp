/*
 * Translates SFML's keys and modifiers into Rocket's and prints Rocket's log messages to standard
 * output. Nothing is kept between calls: keys go through a constant table, and modifiers come from
 * the keyboard's state at the moment of the call, not from an event.
 */
#include <Tarvel/UI/RocketSFMLSystemInterface.h>

#include <array>
#include <cstdio>

namespace
{
using namespace Rocket::Core::Input;
using Key = sf::Keyboard::Key;

/// `count` keys that follow one another on both sides.
struct SKeyRun
{
    Key first;
    KeyIdentifier identifier;
    int count = 1;
};

// A run holds only while both enumerations list its keys in the same unbroken order.
constexpr auto kKeyRuns = std::to_array<SKeyRun>({
    {Key::A, KI_A, 26},           {Key::Num0, KI_0, 10},        {Key::Numpad0, KI_NUMPAD0, 10},
    {Key::F1, KI_F1, 15},         {Key::Escape, KI_ESCAPE},     {Key::LControl, KI_LCONTROL},
    {Key::RControl, KI_RCONTROL}, {Key::LShift, KI_LSHIFT},     {Key::RShift, KI_RSHIFT},
    {Key::Space, KI_SPACE},       {Key::Enter, KI_RETURN},      {Key::Backspace, KI_BACK},
    {Key::Tab, KI_TAB},           {Key::End, KI_END},           {Key::Home, KI_HOME},
    {Key::Insert, KI_INSERT},     {Key::Delete, KI_DELETE},     {Key::Add, KI_ADD},
    {Key::Subtract, KI_SUBTRACT}, {Key::Multiply, KI_MULTIPLY}, {Key::Divide, KI_DIVIDE},
    {Key::Left, KI_LEFT},         {Key::Right, KI_RIGHT},       {Key::Up, KI_UP},
    {Key::Down, KI_DOWN},         {Key::Pause, KI_PAUSE},
});

/// By Log::Type.
constexpr std::array kLogPrefixes{"[Always]", "[Error]", "[Assert]", "[Warning]", "[Info]", "[Debug]"};

int GetModifier(Key left, Key right, KeyModifier modifier)
{
    // Gives 0 when neither key is down, so the results can be joined with a bitwise or.
    return sf::Keyboard::isKeyPressed(left) || sf::Keyboard::isKeyPressed(right) ? modifier : 0;
}
} // namespace

int RocketSFMLSystemInterface::GetKeyModifiers(const sf::Window* /*window*/)
{
    return GetModifier(Key::LControl, Key::RControl, KM_CTRL) | GetModifier(Key::LShift, Key::RShift, KM_SHIFT) |
           GetModifier(Key::LAlt, Key::RAlt, KM_ALT);
}

KeyIdentifier RocketSFMLSystemInterface::TranslateKey(sf::Keyboard::Key key)
{
    for (const SKeyRun& run : kKeyRuns)
    {
        // Key::C lies 2 after Key::A and gives KI_A + 2, which is KI_C. Key::Num0 lies 26 after
        // it, just outside that run, and is found in the next.
        if (const int offset = key - run.first; offset >= 0 && offset < run.count)
        {
            return static_cast<KeyIdentifier>(run.identifier + offset);
        }
    }
    return KI_UNKNOWN;
}

bool RocketSFMLSystemInterface::LogMessage(Rocket::Core::Log::Type type, const Rocket::Core::String& message)
{
    // A type outside the table is printed with an empty prefix.
    const auto index = static_cast<std::size_t>(type);
    std::printf("%s - %s\n", index < kLogPrefixes.size() ? kLogPrefixes[index] : "", message.CString());
    // Rocket takes false as a request to break into the debugger.
    return true;
}
