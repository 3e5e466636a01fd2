/*
 * Gives a test its own folder on disk, laid out like an application root, and deletes it at the
 * end. Writing, reading and copying go through GetPath, and so stay relative to the data folder.
 */
#include "harness/Sandbox.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

CSandbox::CSandbox()
{
    std::string root = fs::temp_directory_path() / "tarvel-XXXXXX";
    // mkdtemp replaces the X's in place, so it needs a writable buffer, and creates the folder
    // under a unique name.
    m_root = mkdtemp(root.data());
    fs::create_directories(GetPath("fonts"));
    fs::create_symlink(TARVEL_FONT, GetPath("fonts/Delicious-Roman.otf"));
}

CSandbox::~CSandbox()
{
    // With an error code, remove_all reports a failed removal without throwing from the
    // destructor.
    std::error_code error;
    fs::remove_all(m_root, error);
}

void CSandbox::Write(const std::string& name, const std::string& content) const
{
    fs::create_directories(GetPath(name).parent_path());
    std::ofstream(GetPath(name), std::ios::binary) << content;
}

std::string CSandbox::Read(const std::string& name) const
{
    std::ostringstream content;
    content << std::ifstream(GetPath(name), std::ios::binary).rdbuf();
    return content.str();
}

void CSandbox::CopySampleData(const std::string& folder) const
{
    fs::copy(fs::path(TARVEL_SAMPLE_DATA) / folder, GetPath(folder), fs::copy_options::recursive);
}
