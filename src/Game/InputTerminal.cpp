#include <Tarvel/InputTerminal.h>

#include <Tarvel/ActionMap.h>
#include <Tarvel/Database.h>

#include "Game/InputCodes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <utility>

namespace
{
using namespace InputCode;

constexpr float kDeadZone = 23.0f;

/// The window library's joystick range; a position from a broken driver or a forged event may lie beyond it.
constexpr float kFullRange = 100.0f;

/// A position that is not a number counts as at rest, as gameplay would hand it on to the physics.
float AxisValue(float position)
{
    return std::abs(position) >= kDeadZone ? std::clamp(position, -kFullRange, kFullRange) : 0.0f;
}

const char* FindName(std::span<const SInputName> names, int code)
{
    const auto found = std::ranges::find(names, code, &SInputName::code);
    return found != names.end() ? found->name : nullptr;
}
} // namespace

CInputTerminal::CInputTerminal()
{
    PushActionMap(CDatabaseCollection::GetInstance()->FindItem<CActionMap>(CActionMap::kDatabaseName, "default"));
}

void CInputTerminal::PopActionMap()
{
    if (!m_actionMaps.empty())
    {
        m_actionMaps.pop_back();
    }
}

const bool& CInputTerminal::GetBoolInputSignal(const geString& action, ESignalType type) const
{
    return m_boolSignals[action].Get(type);
}

const float& CInputTerminal::GetFloatInputSignal(const geString& action, ESignalType type) const
{
    return m_floatSignals[action].Get(type);
}

void CInputTerminal::ClearNewInputs()
{
    for (auto& [action, signal] : m_boolSignals)
    {
        signal.fresh = false;
    }
    for (auto& [action, signal] : m_floatSignals)
    {
        signal.fresh = 0.0f;
    }
}

void CInputTerminal::SetButtonPressed(int button, bool pressed)
{
    if (const char* name = FindName(kButtonNames, button))
    {
        m_boolSignals[GetActionName(name)] = {pressed, pressed};
    }
}

void CInputTerminal::SetJoystickMoved(int axis, float position)
{
    const float value = AxisValue(position);
    if (const char* name = FindName(kAxisNames, axis))
    {
        m_floatSignals[GetActionName(name)] = {value, value};
    }
    else if (axis == kTriggerAxis)
    {
        // A trigger is released only in the dead zone, not by a jump to the other side.
        if (value <= 0.0f)
        {
            SetTrigger(kRightTrigger, m_rightTriggerLatch, value != 0.0f);
        }
        if (value >= 0.0f)
        {
            SetTrigger(kLeftTrigger, m_leftTriggerLatch, value != 0.0f);
        }
    }
}

void CInputTerminal::SetTrigger(int button, bool& latch, bool pressed)
{
    if (std::exchange(latch, pressed) != pressed)
    {
        SetButtonPressed(button, pressed);
    }
}

geString CInputTerminal::GetActionName(const char* inputName) const
{
    const CActionMap* map = m_actionMaps.empty() ? nullptr : m_actionMaps.back();
    return map ? map->GetActionName(inputName) : geString();
}
