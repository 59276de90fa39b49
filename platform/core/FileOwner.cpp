#include "platform/core/FileOwner.h"

#include "platform/core/TextFile.h"

#include <QFileInfo>

#ifdef Q_OS_WIN
#include <QtGlobal>
extern Q_CORE_EXPORT int qt_ntfs_permission_lookup;

namespace {

// NTFS owners are looked up only on request: the lookup is slow on shares.
QString OwnerOf(const std::string& path)
{
    ++qt_ntfs_permission_lookup;
    const QString owner = QFileInfo(NativePathToQString(path)).owner();
    --qt_ntfs_permission_lookup;
    return owner;
}

} // namespace

std::string FileOwnerName(const std::string& path)
{
    return OwnerOf(path).toStdString();
}

bool OwnedByThisUser(const std::string& path)
{
    const QString owner = OwnerOf(path);
    return owner.isEmpty() || owner.compare(qEnvironmentVariable("USERNAME"), Qt::CaseInsensitive) == 0;
}

QString ThisComputerInALock()
{
    return qEnvironmentVariable("COMPUTERNAME");
}

#else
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
#endif
