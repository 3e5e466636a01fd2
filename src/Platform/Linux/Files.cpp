#include "Platform/System.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <new>

namespace
{
constexpr mode_t kNewFileMode = 0666;
constexpr std::string_view kTemporarySuffix = ".tmp";

std::error_code LastError()
{
    return {errno, std::generic_category()};
}

std::error_code WriteAndFlush(int file, std::string_view content)
{
    while (!content.empty())
    {
        const ssize_t written = write(file, content.data(), content.size());
        if (written >= 0)
        {
            content.remove_prefix(static_cast<std::size_t>(written));
        }
        else if (errno != EINTR)
        {
            return LastError();
        }
    }
    return fsync(file) == 0 ? std::error_code() : LastError();
}

/// Writes a new file with the permissions of the one it is to replace.
std::error_code WriteReplacement(const std::string& path, const std::string& replaced, std::string_view content)
{
    unlink(path.c_str());
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
    if (file < 0)
    {
        return LastError();
    }
    if (struct stat old = {}; stat(replaced.c_str(), &old) == 0)
    {
        fchmod(file, old.st_mode & ACCESSPERMS);
    }
    const std::error_code error = WriteAndFlush(file, content);
    return close(file) == 0 || error ? error : LastError();
}

std::error_code CheckRegular(const struct stat& status)
{
    if (S_ISDIR(status.st_mode))
    {
        return Platform::MakeErrorCode(Platform::EFileError::Folder);
    }
    return S_ISREG(status.st_mode) ? std::error_code() : Platform::MakeErrorCode(Platform::EFileError::NotRegular);
}

std::error_code ReadAll(int file, std::size_t size, std::string& content)
{
    // A file as large as its caller allows may not find the memory.
    try
    {
        content.resize(size);
    }
    catch (const std::bad_alloc&)
    {
        return std::make_error_code(std::errc::not_enough_memory);
    }
    std::size_t done = 0;
    while (done < size)
    {
        const ssize_t count = read(file, content.data() + done, size - done);
        if (count > 0)
        {
            done += static_cast<std::size_t>(count);
        }
        else if (count == 0)
        {
            break;
        }
        else if (errno != EINTR)
        {
            return LastError();
        }
    }
    // A file that shrank while it was read gives what it still had.
    content.resize(done);
    return {};
}

/// Whether the name is one that ReplaceFile gives the temporary files of the file: "<file name>.<digits>.tmp". The
/// writer is the process that the digits name, or 0 when they name none.
bool IsTemporaryOf(std::string_view name, std::string_view fileName, pid_t& writer)
{
    // The dot and at least one digit stand between the two.
    if (name.size() < fileName.size() + 2 + kTemporarySuffix.size() || !name.starts_with(fileName) ||
        !name.ends_with(kTemporarySuffix) || name[fileName.size()] != '.')
    {
        return false;
    }
    const std::string_view digits =
        name.substr(fileName.size() + 1, name.size() - fileName.size() - 1 - kTemporarySuffix.size());
    if (!std::ranges::all_of(digits, [](char character) { return character >= '0' && character <= '9'; }))
    {
        return false;
    }
    if (std::from_chars(digits.data(), digits.data() + digits.size(), writer).ec != std::errc())
    {
        writer = 0;
    }
    return true;
}

/// Whether the writer of a temporary file may still be at work on it. This process writes a file's temporary only
/// inside ReplaceFile, so one under its own id was left by an earlier process that had the same id.
bool IsWriterAlive(pid_t writer)
{
    return writer > 0 && writer != getpid() && (kill(writer, 0) == 0 || errno == EPERM);
}

/// Removes the temporary files of the target that writers killed half-way left in its folder. Only regular files of
/// that exact name form go, links are not followed, and a temporary whose writer still runs is left to it.
void RemoveStaleTemporaries(const std::filesystem::path& target)
{
    const int folder = open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
    {
        return;
    }
    DIR* entries = fdopendir(folder);
    if (!entries)
    {
        close(folder);
        return;
    }
    const std::string fileName = target.filename();
    while (const dirent* entry = readdir(entries))
    {
        pid_t writer = 0;
        struct stat status = {};
        if (IsTemporaryOf(entry->d_name, fileName, writer) && !IsWriterAlive(writer) &&
            fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode))
        {
            unlinkat(folder, entry->d_name, 0);
        }
    }
    closedir(entries);
}

/// Makes a rename durable. Best effort: not every file system can flush a folder.
void FlushFolder(const std::filesystem::path& folder)
{
    const int handle = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle >= 0)
    {
        fsync(handle);
        close(handle);
    }
}
} // namespace

std::string ToNativePath(std::string_view enginePath)
{
    std::string path;
    for (const char character : enginePath)
    {
        if (character != '\\' && character != '/')
        {
            path += character;
        }
        else if (!path.ends_with('/'))
        {
            path += '/';
        }
    }
    return path;
}

std::error_code Platform::ReplaceFile(const std::string& nativePath, std::string_view content)
{
    // A rename would replace a link instead of its file, and would pass over a file's write protection.
    std::error_code error;
    const std::filesystem::path target = std::filesystem::weakly_canonical(nativePath, error);
    if (error)
    {
        return error;
    }
    if (access(target.c_str(), W_OK) != 0 && errno != ENOENT)
    {
        return LastError();
    }

    // Before the write, so that the room they take is free for it.
    RemoveStaleTemporaries(target);
    const std::string temporary = target.string() + '.' + std::to_string(getpid()) + std::string(kTemporarySuffix);
    error = WriteReplacement(temporary, target, content);
    if (!error && rename(temporary.c_str(), target.c_str()) != 0)
    {
        error = LastError();
    }
    if (error)
    {
        unlink(temporary.c_str());
        return error;
    }
    FlushFolder(target.parent_path());
    return {};
}

std::error_code Platform::ReadRegularFile(const std::string& nativePath, std::size_t maxSize, std::string& content)
{
    content.clear();
    // Asked before the open: opening a pipe waits for its writer, and opening a device may act on it.
    struct stat status = {};
    if (stat(nativePath.c_str(), &status) != 0)
    {
        return LastError();
    }
    if (const std::error_code error = CheckRegular(status))
    {
        return error;
    }
    // Asked again of what was opened, which may have been put in the file's place since.
    const int file = open(nativePath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0)
    {
        return LastError();
    }
    std::error_code error = fstat(file, &status) == 0 ? CheckRegular(status) : LastError();
    if (!error && static_cast<std::uintmax_t>(status.st_size) > maxSize)
    {
        error = MakeErrorCode(EFileError::TooLarge);
    }
    if (!error)
    {
        error = ReadAll(file, static_cast<std::size_t>(status.st_size), content);
    }
    close(file);
    if (error)
    {
        content.clear();
    }
    return error;
}
