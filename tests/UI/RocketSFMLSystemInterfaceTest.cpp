/*
 * Checks how SFML keys translate to libRocket's identifiers, by samples and then over the whole
 * range, and how log messages are printed.
 */
#include <Tarvel/UI/RocketSFMLSystemInterface.h>

#include <gtest/gtest.h>

#include <set>

using namespace Rocket::Core;
using Key = sf::Keyboard::Key;

TEST(RocketSFMLSystemInterfaceTest, TranslatesEachKnownKeyToAnIdentifierOfItsOwn)
{
    using namespace Input;
    // Samples from several groups of keys, then keys without a counterpart. Unknown is -1 and
    // KeyCount is one past the last key, so both bounds are tried.
    const std::pair<Key, KeyIdentifier> cases[] = {
        {Key::Z, KI_Z},
        {Key::Num9, KI_9},
        {Key::Numpad9, KI_NUMPAD9},
        {Key::F15, KI_F15},
        {Key::Backspace, KI_BACK},
        {Key::Delete, KI_DELETE},
        {Key::Escape, KI_ESCAPE},
        {Key::PageUp, KI_UNKNOWN},
        {Key::LAlt, KI_UNKNOWN},
        {Key::Unknown, KI_UNKNOWN},
        {Key::KeyCount, KI_UNKNOWN},
    };
    for (const auto& [key, identifier] : cases)
    {
        EXPECT_EQ(RocketSFMLSystemInterface::TranslateKey(key), identifier) << key;
    }

    std::multiset<KeyIdentifier> translated;
    for (int key = 0; key < Key::KeyCount; ++key)
    {
        translated.insert(RocketSFMLSystemInterface::TranslateKey(static_cast<Key>(key)));
    }
    for (int identifier = KI_0; identifier <= KI_RCONTROL; ++identifier)
    {
        // A count of 0 means that no key gives this identifier, 2 that two keys share it.
        // KI_UNKNOWN lies outside the range and may repeat.
        EXPECT_EQ(translated.count(static_cast<KeyIdentifier>(identifier)), 1U) << identifier;
    }
}

TEST(RocketSFMLSystemInterfaceTest, LogsALineWithTheTypesPrefix)
{
    RocketSFMLSystemInterface system;
    testing::internal::CaptureStdout();
    // The last two types have no prefix. The message is %s to show that it is printed as it is,
    // not used as a format.
    for (const Log::Type type : {Log::LT_ALWAYS, Log::LT_WARNING, Log::LT_DEBUG, Log::LT_MAX, Log::Type{-1}})
    {
        EXPECT_TRUE(system.LogMessage(type, "%s"));
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[Always] - %s\n[Warning] - %s\n[Debug] - %s\n - %s\n - %s\n");
}
