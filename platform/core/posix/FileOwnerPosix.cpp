// Owners of files on Linux: the user id of the file, named from the user
// database.
#include "platform/core/FileOwner.h"

#include <QSysInfo>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

bool OwnerId(const std::string& path, uid_t& owner)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return false;
    owner = info.st_uid;
    return true;
}

} // namespace

std::string FileOwnerName(const std::string& path)
{
    uid_t owner = 0;
    if (!OwnerId(path, owner))
        return {};
    std::vector<char> buffer(16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (getpwuid_r(owner, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return found->pw_name;
    return std::to_string(owner);
}

bool OwnedByThisUser(const std::string& path)
{
    uid_t owner = 0;
    return !OwnerId(path, owner) || owner == geteuid();
}

QString ThisComputerInALock()
{
    return QSysInfo::machineHostName();
}
