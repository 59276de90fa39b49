#include "platform/TextFile.h"

#include "platform/AnsiText.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

TextLines SplitTextLines(std::string_view bytes)
{
    // One pass over the bytes: a large store file is split in the time it
    // takes to read it.
    TextLines lines;
    const std::size_t size = bytes.size();
    std::size_t start = 0;
    std::size_t i = 0;
    for (; i < size; ++i) {
        const char c = bytes[i];
        if (c == '\0')
            break;
        if (c != '\r' && c != '\n')
            continue;
        lines.emplace_back(bytes.substr(start, i - start));
        if (c == '\r' && i + 1 < size && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < i)
        lines.emplace_back(bytes.substr(start, i - start));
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
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::string NativePath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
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

std::optional<std::string> ReadFileContents(const std::string& path)
{
    QFile file(NativePathToQString(path));
    // Only a regular file is read: opening a named pipe waits for a writer
    // that never comes, and a device such as /dev/zero never ends.
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes.toStdString();
}

std::optional<TextLines> ReadTextFile(const std::string& path)
{
    const std::optional<std::string> bytes = ReadFileContents(path);
    if (!bytes)
        return std::nullopt;
    return SplitTextLines(*bytes);
}

bool WriteTextLines(QIODevice& device, const TextLines& lines)
{
    const std::string bytes = JoinTextLines(lines);
    return device.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

bool WriteTextFile(const std::string& path, const TextLines& lines)
{
    QSaveFile file(NativePathToQString(path));
    // Never fall back to writing the target in place: a failure half way would
    // leave a broken file where the host or the next start expects a whole one.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The bytes sit in the device's buffer until flushed, and commit() renames
    // the temporary file even when that last flush falls short (a full disk):
    // flush first, so a short write is a failure and not a truncated file.
    if (!WriteTextLines(file, lines) || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

std::string FileReadErrorMessage(const std::string& path)
{
    return "Die Datei " + MessageValue(ShownPath(path)) + " kann nicht gelesen werden.";
}

std::string FileWriteErrorMessage(const std::string& path)
{
    return "Die Datei " + MessageValue(ShownPath(path)) + " kann nicht geschrieben werden.";
}
