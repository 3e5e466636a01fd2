#include <Tarvel/Filesystem.h>

#include "Platform/System.h"

CFilesystem::CFilesystem() : CFilesystem(geString(Platform::GetModulePath())) {}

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
