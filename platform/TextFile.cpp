#include "platform/TextFile.h"

#include "platform/AnsiText.h"
#include "platform/WindowsFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

TextLines SplitTextLines(std::string_view bytes)
{
    TextLines lines;
    ForEachTextLine(bytes, [&lines](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

bool HasTextAfterNul(std::string_view bytes)
{
    const std::size_t nul = bytes.find('\0');
    return nul != std::string_view::npos && bytes.find_first_not_of('\0', nul) != std::string_view::npos;
}

std::string JoinTextLines(const TextLines& lines)
{
    std::string bytes;
    for (const auto& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

QString NativePathToQString(const std::string& path)
{
#ifdef Q_OS_WIN
    return WindowsPathToQString(path);
#else
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
#endif
}

std::string NativePath(const QString& path)
{
#ifdef Q_OS_WIN
    return WindowsPath(path);
#else
    return QFile::encodeName(path).toStdString();
#endif
}

std::string ShownPath(const std::string& path)
{
    return QStringToAnsi(NativePathToQString(path));
}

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

FileBytes::FileBytes(const std::string& path)
    : file_(NativePathToQString(path))
{
    if (!QFileInfo(file_).isFile() || !file_.open(QIODevice::ReadOnly))
        return;
    const qint64 size = file_.size();
    if (size > 0) {
        if (const uchar* mapped = file_.map(0, size)) {
            view_ = std::string_view(reinterpret_cast<const char*>(mapped), static_cast<std::size_t>(size));
            read_ = true;
            return;
        }
    }
    // Not mappable, or a file that reports no size but may have content.
    const QByteArray bytes = file_.readAll();
    if (file_.error() != QFileDevice::NoError)
        return;
    copy_ = bytes.toStdString();
    view_ = copy_;
    read_ = true;
}

std::optional<TextLines> ReadTextFile(const std::string& path)
{
    const FileBytes bytes(path);
    if (!bytes.Read())
        return std::nullopt;
    return SplitTextLines(bytes.View());
}

bool WriteTextLines(QIODevice& device, const TextLines& lines)
{
    const std::string bytes = JoinTextLines(lines);
    return device.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

WriteFault WriteFaultOfErrno(int error)
{
    switch (error) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    // A file that would pass the size limit: to the user the disk is as full.
    case EFBIG:
        return WriteFault::DiskFull;
    case EACCES:
    case EPERM:
        return WriteFault::NoPermission;
    case EISDIR:
        return WriteFault::FolderInTheWay;
    case EROFS:
        return WriteFault::ReadOnlyFileSystem;
    default:
        return WriteFault::Other;
    }
}

namespace {

// The reason of a step of QSaveFile that failed. errno is read at once, before
// anything else can overwrite it; the step was started with errno 0, so a
// failure that set none is no stale reason. QSaveFile refuses a folder of the
// file's name by a test of its own, which leaves no errno behind.
WriteFault FaultOfFailedStep(const QString& path)
{
#ifdef Q_OS_WIN
    return WindowsWriteFault(path);
#else
    const int error = errno;
    if (QFileInfo(path).isDir())
        return WriteFault::FolderInTheWay;
    return WriteFaultOfErrno(error);
#endif
}

} // namespace

WriteFault WriteTextFile(const std::string& path, const TextLines& lines)
{
    const QString name = NativePathToQString(path);
    QSaveFile file(name);
    // Never fall back to writing the target in place: a failure half way would
    // leave a broken file where the host or the next start expects a whole one.
    file.setDirectWriteFallback(false);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return FaultOfFailedStep(name);
    // The bytes sit in the device's buffer until flushed, and commit() renames
    // the temporary file even when that last flush falls short (a full disk):
    // flush first, so a short write is a failure and not a truncated file.
    errno = 0;
    if (!WriteTextLines(file, lines) || !file.flush()) {
        const WriteFault fault = FaultOfFailedStep(name);
        file.cancelWriting();
        return fault;
    }
    errno = 0;
    if (!file.commit())
        return FaultOfFailedStep(name);
    return WriteFault::None;
}

std::string FileReadErrorMessage(const std::string& path)
{
    return "Die Datei " + MessageValue(ShownPath(path)) + " kann nicht gelesen werden.";
}

namespace {

// One sentence on the reason, one on what to do.
std::string WriteFaultAdvice(WriteFault reason)
{
    switch (reason) {
    case WriteFault::None:
        return {};
    case WriteFault::DiskFull:
        return Ansi("Der Datenträger ist voll. Schaffen Sie dort Platz und versuchen Sie es erneut.");
    case WriteFault::NoPermission:
        return Ansi("Ihnen fehlt das Recht, in diesen Ordner zu schreiben. Lassen Sie sich das Schreibrecht für den "
                    "Ordner geben und versuchen Sie es erneut.");
    case WriteFault::FolderInTheWay:
        return Ansi("An ihrer Stelle steht ein Ordner mit demselben Namen. Benennen Sie den Ordner um oder "
                    "verschieben Sie ihn und versuchen Sie es erneut.");
    case WriteFault::ReadOnlyFileSystem:
        return Ansi("Der Datenträger ist schreibgeschützt. Heben Sie den Schreibschutz auf und versuchen Sie es "
                    "erneut.");
    case WriteFault::HeldByAnotherProgram:
        return Ansi("Ein anderes Programm hat sie geöffnet. Schließen Sie die Datei dort und versuchen Sie es "
                    "erneut.");
    case WriteFault::ReadOnlyAttribute:
        return Ansi("Sie ist schreibgeschützt. Heben Sie in den Eigenschaften der Datei den Schreibschutz auf und "
                    "versuchen Sie es erneut.");
    case WriteFault::Other:
        break;
    }
    return Ansi("Prüfen Sie, ob der Ordner vorhanden und erreichbar ist (etwa das Netzlaufwerk verbunden), und "
                "versuchen Sie es erneut.");
}

} // namespace

std::string FileWriteErrorMessage(const std::string& path, WriteFault reason)
{
    const std::string advice = WriteFaultAdvice(reason);
    return "Die Datei " + MessageValue(ShownPath(path)) + " kann nicht geschrieben werden." +
           (advice.empty() ? "" : " " + advice);
}
