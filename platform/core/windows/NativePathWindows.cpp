// Paths on Windows: UTF-8 of the system's UTF-16 names (WindowsFiles.h).
#include "platform/core/NativePath.h"

#include "platform/core/AnsiText.h"
#include "platform/core/windows/WindowsFiles.h"

QString NativePathToQString(const std::string& path)
{
    return WindowsPathToQString(path);
}

std::string NativePath(const QString& path)
{
    return WindowsPath(path);
}

QString ShownPath(const std::string& path)
{
    return ShownName(NativePathToQString(path));
}
