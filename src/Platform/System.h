#pragma once

#include <Tarvel/Platform.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>

/// What the engine needs of the operating system. Each system implements it in a folder of its own.
namespace Platform
{
/// The host executable as the system names it; empty when the system doesn't tell.
std::string GetNativeModulePath();

/// The same as an engine path, with backslashes.
std::string GetModulePath();

bool IsDebuggerAttached();

/// Stops in the debugger; does nothing when none is attached.
void SignalDebugger();

/// Best effort: most users may not raise a priority.
void RaiseThreadPriority();

SMessageBox::EAnswer ShowNativeMessageBox(const SMessageBox& box);

/// Gives the file its new content durably and all at once: after a failure or a kill it is the old file or the new one.
/// The new content goes first to "<file>.<process id>.tmp" beside it; such files that writers killed half-way left
/// there are removed, though not those of a writer that still runs.
[[nodiscard]] std::error_code ReplaceFile(const std::string& nativePath, std::string_view content);

/// Why a file was not read, beside the system's own errors.
enum class EFileError
{
    Folder = 1,
    NotRegular,
    TooLarge
};

[[nodiscard]] std::error_code MakeErrorCode(EFileError error);

/// Reads the whole of a regular file of at most maxSize bytes into content. A folder, a pipe, a socket or a device is
/// refused without being opened, so that no read can block; content is left empty on every error.
[[nodiscard]] std::error_code ReadRegularFile(const std::string& nativePath, std::size_t maxSize, std::string& content);
} // namespace Platform
