#pragma once

#include <Tarvel/Platform.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <vector>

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

/// Room for a heap whose blocks are read all over it: on pages as large as the system gives on request, so that
/// reading many objects strewn over it doesn't cost a miss of the address cache for each few kilobytes. Null when the
/// memory can't be had; freed with std::free.
void* AllocateHeapArea(std::size_t size);

SMessageBox::EAnswer ShowNativeMessageBox(const SMessageBox& box);

/// Gives files their new content durably and all at once: after a failure or a kill each is the old file or the new
/// one. The new content goes first to "<file>.<process id>.tmp" beside it. Such files that writers killed half-way left
/// are removed, though not those of a writer that still runs; the replacer looks for them once in each folder, at its
/// first file, and makes the renames in each folder durable once, at Flush: for a save of many files of one folder.
/// One replacer serves one save; a temporary left in a folder after that look is not seen.
class CFileReplacer
{
public:
    CFileReplacer() = default;
    CFileReplacer(const CFileReplacer&) = delete;
    CFileReplacer& operator=(const CFileReplacer&) = delete;
    /// Flushes.
    ~CFileReplacer();

    [[nodiscard]] std::error_code Replace(const std::string& nativePath, std::string_view content);

    /// Makes the files replaced so far durable under their names.
    void Flush();

private:
    struct STemporary
    {
        std::string name;
        /// The process that the name gives; 0 for none.
        int writer;
    };

    struct SFolder
    {
        SFolder() = default;
        SFolder(const SFolder&) = delete;
        SFolder& operator=(const SFolder&) = delete;
        ~SFolder();

        /// The open folder, or -1.
        int handle = -1;
        /// Whether a file was renamed into it since the last flush.
        bool renamed = false;
        /// By the name of the file that each was to replace.
        std::unordered_map<std::string, std::vector<STemporary>> temporaries;
    };

    SFolder& LookAt(const std::filesystem::path& folder);
    void RemoveStaleTemporaries(const std::filesystem::path& target);

    std::unordered_map<std::string, SFolder> m_folders;
};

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
