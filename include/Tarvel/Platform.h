#pragma once

#include <Tarvel/Export.h>

#include <functional>
#include <string>
#include <string_view>

struct SMessageBox
{
    enum class EButtons
    {
        Ok,
        YesNoCancel
    };

    enum class EAnswer
    {
        Ok,
        Yes,
        No,
        Cancel
    };

    std::string caption;
    std::string text;
    EButtons buttons = EButtons::Ok;
};

using MessageBoxHandler = std::function<SMessageBox::EAnswer(const SMessageBox&)>;
using DebugOutputHandler = std::function<void(const char* text)>;

/// Shows a modal box and waits for its answer. A box that is closed, or that can't be shown, answers Cancel.
TARVEL_API SMessageBox::EAnswer ShowMessageBox(const SMessageBox& box);

/// Has the handler answer in place of every message box; an empty handler brings the real boxes back.
TARVEL_API void SetMessageBoxHandler(MessageBoxHandler handler);

/// Hands the debugger output to the handler. Without one it goes to standard error while a debugger is attached, and
/// nowhere otherwise.
TARVEL_API void SetDebugOutputHandler(DebugOutputHandler handler);

/// Whether windows can be opened. Ask before loading a texture or running the game: SFML aborts without a display.
TARVEL_API bool IsDisplayAvailable();

/// Turns an engine path, in which any run of slashes and backslashes is a separator, into one that the system opens.
TARVEL_API std::string ToNativePath(std::string_view enginePath);
