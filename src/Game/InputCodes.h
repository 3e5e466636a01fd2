#pragma once

#include <algorithm>
#include <array>
#include <string_view>

/// The numbers by which a terminal knows a gamepad's buttons and axes.
namespace InputCode
{
constexpr int kButtonA = 0;
constexpr int kButtonB = 1;
constexpr int kButtonX = 2;
constexpr int kButtonY = 3;
constexpr int kLeftBumper = 4;
constexpr int kRightBumper = 5;
constexpr int kStart = 7;
constexpr int kLeftTrigger = 666;
constexpr int kRightTrigger = 667;

constexpr int kLeftStickX = 0;
constexpr int kLeftStickY = 1;
constexpr int kTriggerAxis = 2;
constexpr int kRightStickY = 3;
constexpr int kRightStickX = 4;

struct SInputName
{
    int code;
    const char* name;
};

/// The names by which action maps bind a terminal's buttons; the keyboard and the mouse reach them as buttons too.
constexpr auto kButtonNames = std::to_array<SInputName>({
    {kButtonA, "btn:a"},
    {kButtonB, "btn:b"},
    {kButtonX, "btn:x"},
    {kButtonY, "btn:y"},
    {kLeftBumper, "btn:lb"},
    {kRightBumper, "btn:rb"},
    {kStart, "btn:start"},
    {kLeftTrigger, "btn:lt"},
    {kRightTrigger, "btn:rt"},
});

constexpr auto kAxisNames = std::to_array<SInputName>({
    {kLeftStickX, "joy1:xaxis"},
    {kLeftStickY, "joy1:yaxis"},
    {kRightStickX, "joy2:xaxis"},
    {kRightStickY, "joy2:yaxis"},
});

/// Whether a terminal gives an input of this name.
constexpr bool IsInputName(std::string_view name)
{
    const auto named = [name](const SInputName& input) { return name == input.name; };
    return std::ranges::any_of(kButtonNames, named) || std::ranges::any_of(kAxisNames, named);
}
} // namespace InputCode
