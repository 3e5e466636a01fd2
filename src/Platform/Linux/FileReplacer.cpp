#include "Platform/System.h"

#include "Platform/Linux/LastError.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <utility>

namespace
{
using Platform::LastError;

constexpr mode_t kNewFileMode = 0666;
constexpr std::string_view kTemporarySuffix = ".tmp";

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

/// Whether the name is one that Replace gives the temporary files of a file: "<file name>.<digits>.tmp". Gives the file
/// name, and the writer: the process that the digits name, or 0 when they name none.
bool ParseTemporary(std::string_view name, std::string_view& fileName, pid_t& writer)
{
    if (!name.ends_with(kTemporarySuffix))
    {
        return false;
    }
    name.remove_suffix(kTemporarySuffix.size());
    const std::size_t dot = name.rfind('.');
    // At least one character of the file name, and one digit.
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size())
    {
        return false;
    }
    const std::string_view digits = name.substr(dot + 1);
    if (!std::ranges::all_of(digits, [](char character) { return character >= '0' && character <= '9'; }))
    {
        return false;
    }
    if (std::from_chars(digits.data(), digits.data() + digits.size(), writer).ec != std::errc())
    {
        writer = 0;
    }
    fileName = name.substr(0, dot);
    return true;
}

/// Whether the writer of a temporary file may still be at work on it. This process writes a file's temporary only
/// inside Replace, so one under its own id was left by an earlier process that had the same id.
bool IsWriterAlive(pid_t writer)
{
    return writer > 0 && writer != getpid() && (kill(writer, 0) == 0 || errno == EPERM);
}

/// Only a regular file goes, and links are not followed.
void RemoveIfRegular(int folder, const std::string& name)
{
    struct stat status = {};
    if (fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode))
    {
        unlinkat(folder, name.c_str(), 0);
    }
}

} // namespace

Platform::CFileReplacer::SFolder::~SFolder()
{
    if (handle >= 0)
    {
        close(handle);
    }
}

Platform::CFileReplacer::~CFileReplacer()
{
    Flush();
}

void Platform::CFileReplacer::Flush()
{
    // Best effort: not every file system can flush a folder.
    for (auto& [path, folder] : m_folders)
    {
        if (std::exchange(folder.renamed, false) && folder.handle >= 0)
        {
            fsync(folder.handle);
        }
    }
}

Platform::CFileReplacer::SFolder& Platform::CFileReplacer::LookAt(const std::filesystem::path& path)
{
    const auto [found, isNew] = m_folders.try_emplace(path.string());
    SFolder& folder = found->second;
    if (!isNew)
    {
        return folder;
    }
    folder.handle = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The listing closes its own handle.
    const int listed = folder.handle >= 0 ? dup(folder.handle) : -1;
    DIR* entries = listed >= 0 ? fdopendir(listed) : nullptr;
    if (!entries)
    {
        if (listed >= 0)
        {
            close(listed);
        }
        return folder;
    }
    while (const dirent* entry = readdir(entries))
    {
        std::string_view fileName;
        pid_t writer = 0;
        if (ParseTemporary(entry->d_name, fileName, writer))
        {
            folder.temporaries[std::string(fileName)].push_back({entry->d_name, writer});
        }
    }
    closedir(entries);
    return folder;
}

void Platform::CFileReplacer::RemoveStaleTemporaries(const std::filesystem::path& target)
{
    SFolder& folder = LookAt(target.parent_path());
    const auto found = folder.temporaries.find(target.filename().string());
    if (found == folder.temporaries.end())
    {
        return;
    }
    for (const STemporary& temporary : found->second)
    {
        if (!IsWriterAlive(temporary.writer))
        {
            RemoveIfRegular(folder.handle, temporary.name);
        }
    }
    folder.temporaries.erase(found);
}

std::error_code Platform::CFileReplacer::Replace(const std::string& nativePath, std::string_view content)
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
    LookAt(target.parent_path()).renamed = true;
    return {};
}
