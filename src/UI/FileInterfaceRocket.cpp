#include <Tarvel/UI/FileInterfaceRocket.h>

#include <Tarvel/Filesystem.h>
#include <Tarvel/Platform.h>

#include "Platform/System.h"
#include "UI/Handles.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace
{
/// As much as the user-interface library takes of one file.
constexpr std::size_t kMaxFileSize = std::size_t{64} << 20;
} // namespace

using Rocket::Core::FileHandle;

FileHandle CFileInterfaceRocket::Open(const Rocket::Core::String& path)
{
    const std::string nativePath = ToNativePath(CFilesystem::PathRelativeToRoot(path.CString()));
    // Read whole and at once: a folder would open too and claim an enormous size, and a pipe would block each read.
    std::string content;
    const std::error_code error = Platform::ReadRegularFile(nativePath, kMaxFileSize, content);
    auto stream = std::make_unique<std::istringstream>(std::move(content));
    if (error)
    {
        TARVEL_FAIL("Failed to load file %s", nativePath.c_str());
        // Like a file stream that did not open: every read, seek and tell fails.
        static_cast<std::istream&>(*stream).rdbuf(nullptr);
    }
    return ReleaseToHandle(std::move(stream));
}

void CFileInterfaceRocket::Close(FileHandle file)
{
    delete FromHandle<std::istringstream>(file);
}

std::size_t CFileInterfaceRocket::Read(void* buffer, std::size_t size, FileHandle file)
{
    std::istringstream& stream = *FromHandle<std::istringstream>(file);
    stream.read(static_cast<char*>(buffer), static_cast<std::streamsize>(size));
    // Reaching the end is no error, and must not block the next Seek or Tell.
    stream.clear();
    return static_cast<std::size_t>(stream.gcount());
}

bool CFileInterfaceRocket::Seek(FileHandle file, long offset, int origin)
{
    std::istringstream& stream = *FromHandle<std::istringstream>(file);
    stream.clear();
    return stream.seekg(offset, origin == SEEK_SET   ? std::ios::beg
                                : origin == SEEK_CUR ? std::ios::cur
                                                     : std::ios::end)
        .good();
}

std::size_t CFileInterfaceRocket::Tell(FileHandle file)
{
    return static_cast<std::size_t>(std::max<std::streamoff>(FromHandle<std::istringstream>(file)->tellg(), 0));
}
