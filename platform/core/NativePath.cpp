#include "platform/core/NativePath.h"

#include <QFileInfo>

bool PathExists(const std::string& path)
{
    return !path.empty() && QFileInfo::exists(NativePathToQString(path));
}

bool FileExists(const std::string& path)
{
    if (path.empty())
        return false;
    const QFileInfo info(NativePathToQString(path));
    return info.exists() && !info.isDir();
}
