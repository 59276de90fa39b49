#include "platform/core/LockFile.h"

#include "platform/core/FileOwner.h"

#include <QCoreApplication>
#include <QList>
#include <QSysInfo>

LockHolder ThisProcessAsHolder()
{
    return {QCoreApplication::applicationPid(), ThisProgramInALock(), ThisComputerInALock(),
            QSysInfo::machineUniqueId(), QSysInfo::bootUniqueId()};
}

QByteArray LockFileContent(const LockHolder& holder)
{
    return QByteArray::number(holder.Pid) + '\n' + holder.Program.toUtf8() + '\n' + holder.Computer.toUtf8() +
           '\n' + holder.ComputerId + '\n' + holder.BootId + '\n';
}

std::optional<LockHolder> ParseLockFileContent(const QByteArray& content)
{
    QList<QByteArray> lines = content.split('\n');
    // The last piece follows the last line end: it is no whole line.
    lines.removeLast();
    if (lines.size() < 3)
        return std::nullopt;
    for (QByteArray& line : lines) {
        if (line.endsWith('\r')) // written by an editor on Windows
            line.chop(1);
    }
    bool number = false;
    LockHolder holder;
    holder.Pid = lines[0].toLongLong(&number);
    if (!number || holder.Pid <= 0)
        return std::nullopt;
    holder.Program = QString::fromUtf8(lines[1]);
    holder.Computer = QString::fromUtf8(lines[2]);
    if (lines.size() > 3)
        holder.ComputerId = lines[3];
    if (lines.size() > 4)
        holder.BootId = lines[4];
    return holder;
}
