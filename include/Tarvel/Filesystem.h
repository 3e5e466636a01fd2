#pragma once

#include <Tarvel/Containers.h>
#include <Tarvel/Singleton.h>

/// Knows the application root, the folder above the host executable's. All paths here are engine paths: they are
/// joined as they stand, and ToNativePath turns them into paths that the system opens.
class TARVEL_API CFilesystem : public CSingleton<CFilesystem>
{
public:
    CFilesystem();

    /// As if the host executable were at this path.
    explicit CFilesystem(const geString& modulePath);

    /// Both end in a backslash.
    geString GetModuleDirectory() const { return m_moduleDirectory; }
    geString GetApplicationRoot() const { return m_applicationRoot; }

    /// Without a backslash at its end. A path of one name is its own parent.
    static geString GetParentDir(geString path);

    static geString EnsureEndBackslash(geString path);
    static geString PathRelativeToRoot(const geString& relativePath);

    /// The full path of a resource that is named relative to the data folder.
    static geString PathRelativeToData(const geString& name);

private:
    geString m_moduleDirectory;
    geString m_applicationRoot;
};
