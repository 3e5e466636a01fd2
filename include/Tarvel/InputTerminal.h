#pragma once

#include <Tarvel/Containers.h>

class CActionMap;

/// One player's input: it turns buttons and axes into signals named by the actions of its current action map. An
/// input without a binding sets the signal whose name is empty.
class TARVEL_API CInputTerminal
{
public:
    enum class ESignalType
    {
        /// The value last set.
        Current = 0,

        /// The value set since the end of the last fixed step; false or 0 when there was none.
        New = 1
    };

    /// Starts with the action map "default", or with none when the databases don't have it.
    CInputTerminal();

    void BindJoystickId(int joystickId) { m_joystickId = joystickId; }
    void UnbindJoystick() { m_joystickId = -1; }
    int GetJoystickId() const { return m_joystickId; }

    /// The map on top is the current one. Maps are not owned; popping an empty stack does nothing.
    void PushActionMap(const CActionMap* map) { m_actionMaps.push_back(map); }
    void PopActionMap();

    /// A signal that doesn't exist yet is created, false or 0. The reference follows it for the terminal's life.
    const bool& GetBoolInputSignal(const geString& action, ESignalType type) const;
    const float& GetFloatInputSignal(const geString& action, ESignalType type) const;

    void ClearNewInputs();

    /// Buttons and axes without a name are ignored.
    void SetButtonPressed(int button, bool pressed);

    /// The position runs from -100 to 100. Axis 2 holds both triggers, which count as buttons.
    void SetJoystickMoved(int axis, float position);

private:
    template <class T>
    struct SSignal
    {
        const T& Get(ESignalType type) const { return type == ESignalType::New ? fresh : current; }

        T current{};
        T fresh{};
    };

    geString GetActionName(const char* inputName) const;
    void SetTrigger(int button, bool& latch, bool pressed);

    mutable geHashMap<geString, SSignal<bool>> m_boolSignals;
    mutable geHashMap<geString, SSignal<float>> m_floatSignals;
    geVector<const CActionMap*> m_actionMaps;
    int m_joystickId = 0;
    bool m_rightTriggerLatch = false;
    bool m_leftTriggerLatch = false;
};
