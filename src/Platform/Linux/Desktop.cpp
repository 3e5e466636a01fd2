/*
 * Shows message boxes through SDL. The button ids are the EAnswer values, so the id of the pressed
 * button casts straight back to the answer.
 */
#include "Platform/System.h"

#include <SDL_messagebox.h>
#include <X11/Xlib.h>

#include <array>
#include <span>

namespace
{
using EAnswer = SMessageBox::EAnswer;

constexpr std::array kOkButtons{
    SDL_MessageBoxButtonData{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                             static_cast<int>(EAnswer::Ok), "OK"},
};

constexpr std::array kYesNoCancelButtons{
    SDL_MessageBoxButtonData{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, static_cast<int>(EAnswer::Yes), "Yes"},
    SDL_MessageBoxButtonData{0, static_cast<int>(EAnswer::No), "No"},
    SDL_MessageBoxButtonData{SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, static_cast<int>(EAnswer::Cancel), "Cancel"},
};

/// SDL makes the box as wide as its longest line, which for a long path is wider than the screen.
std::string WrapLines(std::string text)
{
    constexpr std::size_t kLineLength = 100;
    // Breaks behind the last space, slash or newline among the next 100 characters, or after all
    // 100 if there is none: 250 letters become lines of 100, 100 and 50. A newline found there is
    // used as it is.
    for (std::size_t start = 0; text.size() - start > kLineLength;)
    {
        const std::size_t found = std::string_view(text).substr(start, kLineLength).find_last_of(" /\n");
        start += found == std::string_view::npos ? kLineLength : found + 1;
        if (text[start - 1] != '\n')
        {
            text.insert(start++, 1, '\n');
        }
    }
    return text;
}
} // namespace

bool IsDisplayAvailable()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
    {
        return false;
    }
    XCloseDisplay(display);
    return true;
}

EAnswer Platform::ShowNativeMessageBox(const SMessageBox& box)
{
    // Without an X display the answer is Cancel at once, even for a box that has only OK.
    if (!IsDisplayAvailable())
    {
        return EAnswer::Cancel;
    }
    using Buttons = std::span<const SDL_MessageBoxButtonData>;
    const Buttons buttons = box.buttons == SMessageBox::EButtons::Ok ? Buttons(kOkButtons) : kYesNoCancelButtons;
    // Must outlive the SDL call, which gets only a pointer to it.
    const std::string text = WrapLines(box.text);

    SDL_MessageBoxData data = {};
    data.flags = SDL_MESSAGEBOX_WARNING | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    data.title = box.caption.c_str();
    data.message = text.c_str();
    data.numbuttons = static_cast<int>(buttons.size());
    data.buttons = buttons.data();

    // Stays negative if the box closes without a button, which counts as Cancel, as does a failure
    // of SDL.
    int button = -1;
    return SDL_ShowMessageBox(&data, &button) == 0 && button >= 0 ? static_cast<EAnswer>(button) : EAnswer::Cancel;
}
