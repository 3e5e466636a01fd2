#include "Core/Files.h"

#include <Rocket/Core/Core.h>
#include <Rocket/Core/Log.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>

namespace Rocket::Core
{
namespace
{

constexpr std::size_t kMaxFileSize = 64 << 20;

class NativeFileInterface final : public FileInterface
{
public:
    FileHandle Open(const String& path) override
    {
        // Reading a pipe or a terminal could block for ever.
        std::error_code error;
        const bool regular = std::filesystem::is_regular_file(path.CString(), error);
        return regular ? reinterpret_cast<FileHandle>(std::fopen(path.CString(), "rb")) : 0;
    }

    void Close(FileHandle file) override { std::fclose(Stream(file)); }

    std::size_t Read(void* buffer, std::size_t size, FileHandle file) override
    {
        return std::fread(buffer, 1, size, Stream(file));
    }

    bool Seek(FileHandle file, long offset, int origin) override
    {
        return std::fseek(Stream(file), offset, origin) == 0;
    }

    std::size_t Tell(FileHandle file) override { return static_cast<std::size_t>(std::ftell(Stream(file))); }

private:
    static std::FILE* Stream(FileHandle file) { return reinterpret_cast<std::FILE*>(file); }
};

std::filesystem::path ToPath(std::string text)
{
    std::ranges::replace(text, '\\', '/');
    return text;
}

} // namespace

FileInterface& NativeFiles()
{
    static FileInterface& files = *new NativeFileInterface;
    return files;
}

std::optional<std::string> ReadFile(const std::string& path)
{
    std::string content;
    FileInterface& files = *GetFileInterface();
    if (const FileHandle file = files.Open(path.c_str()))
    {
        // Seek and Tell are no use here: a host may hand out a failed stream, whose position means nothing.
        std::array<char, 16384> chunk{};
        std::size_t count = chunk.size();
        while (count == chunk.size() && content.size() <= kMaxFileSize)
        {
            count = files.Read(chunk.data(), chunk.size(), file);
            content.append(chunk.data(), count);
        }
        files.Close(file);
    }
    if (content.empty() || content.size() > kMaxFileSize)
    {
        Log::Message(Log::LT_ERROR, "%s: the file is %s", path.c_str(),
                     content.empty() ? "missing or empty" : "too large");
        return std::nullopt;
    }
    return content;
}

std::string ResolvePath(const std::string& referrer, const std::string& path)
{
    return (ToPath(referrer).parent_path() / ToPath(path)).lexically_normal().generic_string();
}

} // namespace Rocket::Core
