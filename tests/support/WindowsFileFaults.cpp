// Windows has no file system a test could mount and fill on its own: the
// tests that need one skip there and say why.
#include "support/FileFaults.h"

SmallFileSystem::SmallFileSystem(const std::string& folder)
    : folder_(folder)
    , unavailable_("Windows has no small file system a test could mount for itself")
{
}

SmallFileSystem::~SmallFileSystem() = default;

long SmallFileSystem::PageSize()
{
    return 4096;
}

bool SmallFileSystem::LeaveFreePages(int)
{
    return false;
}

bool SmallFileSystem::MakeReadOnly()
{
    return false;
}

ReadOnlyFolder::ReadOnlyFolder(const std::string& folder)
    : folder_(folder)
{
}

ReadOnlyFolder::~ReadOnlyFolder() = default;

std::string ReadOnlyFolder::WhyUnavailable()
{
    return "a read-only attribute does not keep files out of a folder on Windows";
}
