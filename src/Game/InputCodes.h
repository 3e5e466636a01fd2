#pragma once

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
} // namespace InputCode
