/*
 * Sends message boxes and debug output to the program's handlers, or to the platform if none is
 * set. The handlers share one SHooks without a lock, so they must not be set while another thread
 * uses them.
 */
#include <Tarvel/Platform.h>

#include "Platform/DebugOutput.h"
#include "Platform/System.h"

#include <chrono>
#include <cstdio>

namespace
{
using Clock = std::chrono::steady_clock;

/// Asking the system for a debugger takes several calls, so the answer is kept this long.
constexpr std::chrono::seconds kDebuggerPollInterval{1};

struct SHooks
{
    MessageBoxHandler messageBox;
    DebugOutputHandler debugOutput;
    // Starts at the clock's epoch, so the first question asks the system.
    Clock::time_point nextDebuggerPoll;
    bool debuggerAttached = false;
};

/// Never destroyed: a static destructor may still have something to report.
SHooks& GetHooks()
{
    static SHooks& hooks = *new SHooks;
    return hooks;
}
} // namespace

SMessageBox::EAnswer ShowMessageBox(const SMessageBox& box)
{
    const MessageBoxHandler& handler = GetHooks().messageBox;
    return handler ? handler(box) : Platform::ShowNativeMessageBox(box);
}

void SetMessageBoxHandler(MessageBoxHandler handler)
{
    GetHooks().messageBox = std::move(handler);
}

void SetDebugOutputHandler(DebugOutputHandler handler)
{
    GetHooks().debugOutput = std::move(handler);
}

bool Platform::IsDebugOutputWanted()
{
    SHooks& hooks = GetHooks();
    // A handler wants the output whether or not a debugger is there.
    if (hooks.debugOutput)
    {
        return true;
    }
    // After a poll at 10.0 s, a debugger attached at 10.2 s is noticed from 11.0 s on.
    if (const Clock::time_point now = Clock::now(); now >= hooks.nextDebuggerPoll)
    {
        hooks.debuggerAttached = IsDebuggerAttached();
        hooks.nextDebuggerPoll = now + kDebuggerPollInterval;
    }
    return hooks.debuggerAttached;
}

void Platform::WriteDebugOutput(const char* text)
{
    if (const DebugOutputHandler& handler = GetHooks().debugOutput)
    {
        handler(text);
    }
    else if (IsDebugOutputWanted())
    {
        std::fputs(text, stderr);
    }
}
