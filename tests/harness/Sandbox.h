#pragma once

#include <filesystem>
#include <string>

/// A temporary application root, removed with this object. Its data folder starts with the font alone.
class CSandbox
{
public:
    CSandbox();
    ~CSandbox();
    CSandbox(const CSandbox&) = delete;
    CSandbox& operator=(const CSandbox&) = delete;

    const std::filesystem::path& GetRoot() const { return m_root; }

    /// Names are relative to the data folder.
    std::filesystem::path GetPath(const std::string& name) const { return m_root / "data" / name; }
    void Write(const std::string& name, const std::string& content) const;

    /// Empty when the file is missing.
    std::string Read(const std::string& name) const;

    /// Copies the sample's data, or only one folder of it.
    void CopySampleData(const std::string& folder = {}) const;

private:
    std::filesystem::path m_root;
};
