#include "platform/TextFile.h"

#include "platform/AnsiText.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

TextLines SplitTextLines(std::string_view bytes)
{
    if (const auto nul = bytes.find('\0'); nul != std::string_view::npos)
        bytes = bytes.substr(0, nul);

    TextLines lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(bytes.substr(start));
            break;
        }
        lines.emplace_back(bytes.substr(start, end - start));
        start = end + 1;
        if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n')
            ++start;
    }
    return lines;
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

bool PathExists(const std::string& path)
{
    return !path.empty() && QFileInfo::exists(AnsiToQString(path));
}

std::optional<TextLines> ReadTextFile(const std::string& path)
{
    QFile file(AnsiToQString(path));
    // Only a regular file is read: opening a named pipe waits for a writer
    // that never comes, and a device such as /dev/zero never ends.
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return SplitTextLines(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

bool WriteTextLines(QIODevice& device, const TextLines& lines)
{
    const std::string bytes = JoinTextLines(lines);
    return device.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

bool WriteTextFile(const std::string& path, const TextLines& lines)
{
    QSaveFile file(AnsiToQString(path));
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
    return "Die Datei " + path + " kann nicht gelesen werden.";
}

std::string FileWriteErrorMessage(const std::string& path)
{
    return "Die Datei " + path + " kann nicht geschrieben werden.";
}
