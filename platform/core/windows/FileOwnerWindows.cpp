// Owners of files on Windows: NTFS's owner of the file, as Qt tells it when
// asked to.
#include "platform/core/FileOwner.h"

#include "platform/core/NativePath.h"

#include <QFileInfo>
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
