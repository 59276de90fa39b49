#include "platform/core/TemporaryFile.h"

#include "platform/core/FileReplace.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <string>

namespace {

// A clerk keeps backups as "BNWZW.TMP.Sicher" or "BNW-212.alt"; nobody types
// this mark and twelve hexadecimal digits, so that only the program's own
// temporaries are ever taken for leftovers.
constexpr std::string_view kTemporaryMark = TemporaryFileMark;
constexpr std::size_t kTemporaryDigits = 12;

QString TemporaryNameOf(const QString& target)
{
    QString name = target + QLatin1String(kTemporaryMark.data(), static_cast<qsizetype>(kTemporaryMark.size()));
    for (std::size_t i = 0; i < kTemporaryDigits; ++i)
        name += QLatin1Char("0123456789abcdef"[QRandomGenerator::global()->bounded(16)]);
    return name;
}

// Creates a new temporary beside the target; its name in `temporary`. It
// takes the permissions of the file it replaces before any byte is in it, so
// that a store only its owner may read is never readable by others through
// its temporary.
WriteFault CreateTemporaryOf(const QString& target, QFile& file, QString& temporary)
{
    for (int attempt = 0;; ++attempt) {
        temporary = TemporaryNameOf(target);
        file.setFileName(temporary);
        errno = 0;
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            break;
        // A name already taken (48 random bits: hardly ever) is worth another
        // try. Any other failure fails the same way again, and the system's
        // error of the last try is the reason: nothing may come between.
        if (attempt == 3)
            return WriteFaultOfFailedStep(target);
    }
    TakeOverPermissions(file, target);
    return WriteFault::None;
}

} // namespace

bool IsTemporaryFileOf(std::string_view fileName, std::string_view target)
{
    if (fileName.size() != target.size() + kTemporaryMark.size() + kTemporaryDigits ||
        fileName.substr(0, target.size()) != target || fileName.substr(target.size(), kTemporaryMark.size()) != kTemporaryMark)
        return false;
    const std::string_view digits = fileName.substr(target.size() + kTemporaryMark.size());
    return std::all_of(digits.begin(), digits.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string_view TargetOfTemporary(std::string_view fileName)
{
    const std::size_t suffix = kTemporaryMark.size() + kTemporaryDigits;
    if (fileName.size() <= suffix)
        return {};
    const std::string_view target = fileName.substr(0, fileName.size() - suffix);
    return IsTemporaryFileOf(fileName, target) ? target : std::string_view();
}

WriteFault FaultOfTarget(const QString& target)
{
    const QFileInfo file(target);
    if (file.isDir())
        return WriteFault::FolderInTheWay;
    if (IsReadOnlyFileInWritableFolder(file))
        return WriteFault::ReadOnlyFile;
    return WriteFault::None;
}

WriteFault WriteTemporaryOf(const QString& target, const std::function<bool(QIODevice&)>& write, QString& temporary)
{
    QFile file;
    if (const WriteFault fault = CreateTemporaryOf(target, file, temporary); fault != WriteFault::None)
        return fault;
    // The bytes sit in the device's buffer until flushed: a flush that falls
    // short (a full disk) is a failure, not a cut file.
    errno = 0;
    bool written = write(file) && file.flush() && SyncFile(file);
    if (written) {
        file.close();
        written = file.error() == QFileDevice::NoError;
    }
    if (!written) {
        const WriteFault fault = WriteFaultOfFailedStep(target);
        // QFile::remove() gives up when closing fails, as it does on a full disk.
        file.close();
        QFile::remove(temporary);
        return fault == WriteFault::None ? WriteFault::Other : fault;
    }
    return WriteFault::None;
}

WriteFault RenameTemporaryOver(const QString& temporary, const QString& target)
{
    errno = 0;
    if (RenameOver(temporary, target))
        return WriteFault::None;
    const WriteFault fault = WriteFaultOfFailedStep(target);
    return fault == WriteFault::None ? WriteFault::Other : fault;
}
