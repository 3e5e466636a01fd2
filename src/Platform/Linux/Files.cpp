#include "Platform/System.h"

#include "Platform/Linux/LastError.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <new>

namespace
{
using Platform::LastError;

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
    // A file that can't have its memory is one that can't be read.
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
