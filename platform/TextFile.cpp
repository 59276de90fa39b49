#include "platform/TextFile.h"

#include "platform/AnsiText.h"
#include "platform/NativePath.h"
#include "platform/WindowsFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <unistd.h>
#endif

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
#elif defined(Q_OS_LINUX)
    return OpenableNativePath(path);
#else
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
#endif
}

std::string NativePath(const QString& path)
{
#ifdef Q_OS_WIN
    return WindowsPath(path);
#elif defined(Q_OS_LINUX)
    return NativePathOfOpenable(path);
#else
    return QFile::encodeName(path).toStdString();
#endif
}

std::string ShownPath(const std::string& path)
{
#ifdef Q_OS_LINUX
    // A byte that is no UTF-8 shows as the replacement character, which
    // cp1252 has not either: "?".
    return QStringToAnsi(QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())));
#else
    return QStringToAnsi(NativePathToQString(path));
#endif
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

std::optional<TextLines> ReadTextFileHead(const std::string& path, std::size_t maxLines)
{
    QFile file(NativePathToQString(path));
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    TextLines lines;
    std::string line;
    bool afterCr = false; // an LF right after a CR ends no further line
    std::vector<char> piece(64 * 1024);
    while (lines.size() <= maxLines) {
        const qint64 read = file.read(piece.data(), static_cast<qint64>(piece.size()));
        if (read < 0)
            return std::nullopt;
        std::string_view bytes(piece.data(), static_cast<std::size_t>(read));
        const std::size_t nul = bytes.find('\0');
        const bool textEnds = read == 0 || nul != std::string_view::npos;
        bytes = bytes.substr(0, nul);
        while (!bytes.empty() && lines.size() <= maxLines) {
            if (afterCr && bytes.front() == '\n')
                bytes.remove_prefix(1);
            afterCr = false;
            if (bytes.empty())
                break;
            const std::size_t end = bytes.find_first_of("\r\n");
            if (lines.size() == maxLines) {
                // One more line is there: enough to tell, however long it is.
                lines.emplace_back(bytes.substr(0, end));
                return lines;
            }
            line.append(bytes.substr(0, end));
            if (end == std::string_view::npos)
                break;
            lines.push_back(std::move(line));
            line.clear();
            afterCr = bytes[end] == '\r';
            bytes.remove_prefix(end + 1);
        }
        if (textEnds)
            break;
    }
    if (!line.empty() && lines.size() <= maxLines)
        lines.push_back(std::move(line));
    return lines;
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
    const QFileInfo file(path);
    if (file.isDir())
        return WriteFault::FolderInTheWay;
    const WriteFault fault = WriteFaultOfErrno(error);
    // QSaveFile refuses to replace a file that may not be written even where
    // the folder may: the advice must then name the file, not the folder.
    if (fault == WriteFault::NoPermission && file.exists() && !file.isWritable() &&
        QFileInfo(file.absolutePath()).isWritable())
        return WriteFault::ReadOnlyFile;
    return fault;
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

namespace {

// The six letters QSaveFile would give a temporary, so that one kind of
// leftover is cleared at start, whichever writer left it.
QString TemporarySuffix()
{
    QString suffix = QStringLiteral(".");
    for (int i = 0; i < 6; ++i) {
        const int letter = static_cast<int>(QRandomGenerator::global()->bounded(52));
        suffix += QLatin1Char(static_cast<char>(letter < 26 ? 'A' + letter : 'a' + letter - 26));
    }
    return suffix;
}

// Writes the bytes to a new temporary file beside the target and makes sure
// they are on the disk; its name in `temporary`.
WriteFault WriteTemporaryOf(const QString& target, const TextLines& lines, QString& temporary)
{
    QFile file;
    for (int attempt = 0;; ++attempt) {
        temporary = target + TemporarySuffix();
        file.setFileName(temporary);
        errno = 0;
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            break;
        if (attempt == 16 || !QFileInfo::exists(temporary))
            return FaultOfFailedStep(target);
    }
    errno = 0;
    bool written = WriteTextLines(file, lines) && file.flush();
#ifndef Q_OS_WIN
    written = written && ::fsync(file.handle()) == 0;
#endif
    if (written) {
        file.close();
        written = file.error() == QFileDevice::NoError;
    }
    if (!written) {
        const WriteFault fault = FaultOfFailedStep(target);
        // QFile::remove() gives up when closing fails, as it does on a full disk.
        file.close();
        QFile::remove(temporary);
        return fault == WriteFault::None ? WriteFault::Other : fault;
    }
    return WriteFault::None;
}

// Renames the complete temporary over the target in one step, so that the
// host finds the old file or the new one, never none.
bool ReplaceWith(const QString& temporary, const QString& target)
{
#ifdef Q_OS_WIN
    return MoveFileExW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(temporary).utf16()),
                       reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(target).utf16()),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
    return std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) == 0;
#endif
}

// The faults QSaveFile finds before it writes anything: a folder of the
// file's name, or a file that may not be written.
WriteFault FaultOfTarget(const QString& target)
{
    const QFileInfo file(target);
    if (file.isDir())
        return WriteFault::FolderInTheWay;
    if (file.exists() && !file.isWritable())
        return WriteFault::ReadOnlyFile;
    return WriteFault::None;
}

} // namespace

FileSetFault WriteTextFileSet(const std::vector<FileOfSet>& files)
{
    std::vector<QString> targets;
    for (const FileOfSet& file : files)
        targets.push_back(NativePathToQString(file.Path));
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (const WriteFault fault = FaultOfTarget(targets[i]); fault != WriteFault::None)
            return {fault, i, 0};
    }

    std::vector<QString> temporaries;
    const auto removeTemporaries = [&temporaries](std::size_t from) {
        for (std::size_t i = from; i < temporaries.size(); ++i)
            QFile::remove(temporaries[i]);
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        QString temporary;
        if (const WriteFault fault = WriteTemporaryOf(targets[i], *files[i].Lines, temporary); fault != WriteFault::None) {
            removeTemporaries(0);
            return {fault, i, 0};
        }
        temporaries.push_back(temporary);
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        errno = 0;
        if (!ReplaceWith(temporaries[i], targets[i])) {
            const WriteFault fault = FaultOfFailedStep(targets[i]);
            removeTemporaries(i);
            return {fault == WriteFault::None ? WriteFault::Other : fault, i, i};
        }
    }
    return {};
}

// QSaveFile names its temporary file as QTemporaryFile does for a template
// without placeholder: the file's name, ".", and six random ASCII letters.
bool IsTemporaryFileOf(std::string_view fileName, std::string_view target)
{
    constexpr std::size_t SuffixLength = 6;
    if (fileName.size() != target.size() + 1 + SuffixLength || fileName.substr(0, target.size()) != target ||
        fileName[target.size()] != '.')
        return false;
    const std::string_view suffix = fileName.substr(target.size() + 1);
    return std::all_of(suffix.begin(), suffix.end(),
                       [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

void RemoveLeftoverTemporaries(const std::string& folder,
                               const std::function<bool(std::string_view fileName)>& isOwnFile)
{
    const QDir dir(folder.empty() ? QStringLiteral(".") : NativePathToQString(folder));
    const QStringList candidates = dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& candidate : candidates) {
        const std::string name = NativePath(candidate);
        const std::size_t dot = name.rfind('.');
        if (dot != std::string::npos && isOwnFile(std::string_view(name).substr(0, dot)) &&
            IsTemporaryFileOf(name, std::string_view(name).substr(0, dot)))
            QFile::remove(dir.filePath(candidate));
    }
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
    case WriteFault::ReadOnlyFile:
        return Ansi("Die Datei ist schreibgeschützt: Ihnen fehlt das Recht, sie zu ändern. Heben Sie den Schreibschutz "
                    "der Datei auf oder lassen Sie sich das Schreibrecht für die Datei geben und versuchen Sie es erneut.");
    case WriteFault::FolderInTheWay:
        return Ansi("An ihrer Stelle steht ein Ordner mit demselben Namen. Benennen Sie den Ordner um oder "
                    "verschieben Sie ihn und versuchen Sie es erneut.");
    case WriteFault::ReadOnlyFileSystem:
        return Ansi("Der Datenträger ist schreibgeschützt. Heben Sie den Schreibschutz auf und versuchen Sie es "
                    "erneut.");
    case WriteFault::HeldByAnotherProgram:
        return Ansi("Ein anderes Programm hat sie geöffnet. Schließen Sie die Datei dort und versuchen Sie es "
                    "erneut.");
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
