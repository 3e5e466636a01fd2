#include <Tarvel/UI/FileInterfaceRocket.h>

#include <Tarvel/Filesystem.h>
#include <Tarvel/Platform.h>

#include "UI/Handles.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

using Rocket::Core::FileHandle;

FileHandle CFileInterfaceRocket::Open(const Rocket::Core::String& path)
{
    const std::string nativePath = ToNativePath(CFilesystem::PathRelativeToRoot(path.CString()));
    auto stream = std::make_unique<std::ifstream>();
    // A folder would open too, and claim an enormous size.
    if (std::error_code error; std::filesystem::is_regular_file(nativePath, error))
    {
        stream->open(nativePath, std::ios::binary);
    }
    if (!stream->is_open())
    {
        TARVEL_FAIL("Failed to load file %s", nativePath.c_str());
    }
    return ReleaseToHandle(std::move(stream));
}

void CFileInterfaceRocket::Close(FileHandle file)
{
    delete FromHandle<std::ifstream>(file);
}

std::size_t CFileInterfaceRocket::Read(void* buffer, std::size_t size, FileHandle file)
{
    std::ifstream& stream = *FromHandle<std::ifstream>(file);
    stream.read(static_cast<char*>(buffer), static_cast<std::streamsize>(size));
    // Reaching the end is no error, and must not block the next Seek or Tell.
    stream.clear();
    return static_cast<std::size_t>(stream.gcount());
}

bool CFileInterfaceRocket::Seek(FileHandle file, long offset, int origin)
{
    std::ifstream& stream = *FromHandle<std::ifstream>(file);
    stream.clear();
    return stream.seekg(offset, origin == SEEK_SET   ? std::ios::beg
                                : origin == SEEK_CUR ? std::ios::cur
                                                     : std::ios::end)
        .good();
}

std::size_t CFileInterfaceRocket::Tell(FileHandle file)
{
    return static_cast<std::size_t>(std::max<std::streamoff>(FromHandle<std::ifstream>(file)->tellg(), 0));
}
