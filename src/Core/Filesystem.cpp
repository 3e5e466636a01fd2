#include <Tarvel/Filesystem.h>

#include <Tarvel/Assert.h>

#include "Platform/System.h"

CFilesystem::CFilesystem() : CFilesystem(geString(Platform::GetModulePath()))
{
    // Engine paths take every backslash for a separator, while a name on this system may hold one: then no path that
    // is built on the root leads to the program's files.
    const std::string native = Platform::GetNativeModulePath();
    TARVEL_CHECK(ToNativePath(Platform::GetModulePath()) == native,
                 "The program's path %s holds a backslash, which the engine takes for a separator: it will find none "
                 "of its data files. Install the game where no folder's name holds a backslash.",
                 native.c_str());
}

CFilesystem::CFilesystem(const geString& modulePath)
    : m_moduleDirectory(modulePath.substr(0, modulePath.rfind('\\') + 1)),
      m_applicationRoot(EnsureEndBackslash(GetParentDir(m_moduleDirectory)))
{
}

geString CFilesystem::GetParentDir(geString path)
{
    if (path.ends_with('\\'))
    {
        path.pop_back();
    }
    return path.substr(0, path.rfind('\\'));
}

geString CFilesystem::EnsureEndBackslash(geString path)
{
    if (!path.ends_with('\\'))
    {
        path += '\\';
    }
    return path;
}

geString CFilesystem::PathRelativeToRoot(const geString& relativePath)
{
    return GetInstance()->m_applicationRoot + relativePath;
}

geString CFilesystem::PathRelativeToData(const geString& name)
{
    return PathRelativeToRoot("data\\" + name);
}
