#pragma once

#include <Tarvel/Export.h>

#include <Rocket/Core.h>

/// Gives the user interface the files below the application root.
class TARVEL_API CFileInterfaceRocket : public Rocket::Core::FileInterface
{
public:
    /// A file that can't be opened is reported, and reads as an empty one.
    Rocket::Core::FileHandle Open(const Rocket::Core::String& path) override;

    void Close(Rocket::Core::FileHandle file) override;
    std::size_t Read(void* buffer, std::size_t size, Rocket::Core::FileHandle file) override;
    bool Seek(Rocket::Core::FileHandle file, long offset, int origin) override;
    std::size_t Tell(Rocket::Core::FileHandle file) override;
};
