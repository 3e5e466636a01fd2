#pragma once

#include <Rocket/Core/Export.h>
#include <Rocket/Core/String.h>
#include <Rocket/Core/Types.h>

#include <cstddef>

namespace Rocket::Core
{

/// The host's files: documents, style sheets and fonts are read through it. An empty file counts as missing.
class ROCKET_API FileInterface
{
public:
    virtual ~FileInterface() = default;

    /// Zero when the file can't be opened.
    virtual FileHandle Open(const String& path) = 0;
    virtual void Close(FileHandle file) = 0;
    /// Returns the number of bytes read, which is less than `size` only at the end of the file.
    virtual std::size_t Read(void* buffer, std::size_t size, FileHandle file) = 0;
    /// `origin` is SEEK_SET, SEEK_CUR or SEEK_END.
    virtual bool Seek(FileHandle file, long offset, int origin) = 0;
    virtual std::size_t Tell(FileHandle file) = 0;
};

} // namespace Rocket::Core
