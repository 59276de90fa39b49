#include "platform/core/NativePath.h"

#include <map>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <unistd.h>
#endif

std::size_t Utf8SequenceLength(std::string_view bytes, char32_t& codePoint)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, codePoint = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, codePoint = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, codePoint = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (bytes.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        codePoint = codePoint << 6 | (byte(i) & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    return codePoint < minimum || surrogate || codePoint > 0x10FFFF ? 0 : length;
}

namespace {

constexpr char16_t EscapeBase = 0xDC00;

bool IsValidUtf8(std::string_view bytes)
{
    char32_t codePoint = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = Utf8SequenceLength(bytes.substr(i), codePoint);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

// The folders and files held open to reach them, by their bytes, and back.
struct HeldFolders {
    std::map<std::string, int> FdOf;
    std::map<int, std::string> FolderOf;
};

HeldFolders& Held()
{
    static HeldFolders held;
    return held;
}

QString FdPrefix(int fd)
{
    return QStringLiteral("/proc/self/fd/%1/").arg(fd);
}

#ifdef Q_OS_LINUX
// The program's handle of the file or folder, opened once and held for the
// program's life (the data folder and the master data file are used to the
// end); -1 when it is not there.
int HeldOpen(const std::string& path, int flags)
{
    HeldFolders& held = Held();
    auto found = held.FdOf.find(path);
    if (found == held.FdOf.end()) {
        const int fd = ::open(path.c_str(), O_PATH | O_CLOEXEC | flags);
        if (fd < 0)
            return -1;
        found = held.FdOf.emplace(path, fd).first;
        held.FolderOf.emplace(fd, path);
    }
    return found->second;
}
#endif

} // namespace

QString DecodeNativeBytes(std::string_view bytes)
{
    QString text;
    char32_t codePoint = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = Utf8SequenceLength(bytes.substr(i), codePoint);
        if (length == 0) {
            text += QChar(static_cast<char16_t>(EscapeBase + static_cast<unsigned char>(bytes[i])));
            ++i;
            continue;
        }
        text += QString::fromUcs4(&codePoint, 1);
        i += length;
    }
    return text;
}

std::string EncodeNativeBytes(const QString& text)
{
    std::string bytes;
    qsizetype from = 0;
    const auto flush = [&](qsizetype to) {
        bytes += text.mid(from, to - from).toStdString();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const bool paired = i > 0 && text.at(i - 1).isHighSurrogate();
        if (c >= EscapeBase + 0x80 && c <= EscapeBase + 0xFF && !paired) {
            flush(i);
            bytes += static_cast<char>(c - EscapeBase);
            from = i + 1;
        }
    }
    flush(text.size());
    return bytes;
}

QString OpenableNativePath(const std::string& path)
{
    if (IsValidUtf8(path))
        return QString::fromStdString(path);
#ifdef Q_OS_LINUX
    const std::size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0 && IsValidUtf8(path.substr(slash + 1))) {
        const int fd = HeldOpen(path.substr(0, slash), O_DIRECTORY);
        if (fd >= 0)
            return FdPrefix(fd) + QString::fromStdString(path.substr(slash + 1));
    }
    // A file whose own name has such bytes (the master data file, named so
    // by the host) is reached through the program's handle of the file itself.
    const int fd = HeldOpen(path, 0);
    if (fd >= 0)
        return FdPrefix(fd).chopped(1);
#endif
    // No way to reach it: a name that names no file the program could mean.
    return DecodeNativeBytes(path);
}

std::string NativePathOfOpenable(const QString& path)
{
    for (const auto& [fd, folder] : Held().FolderOf) {
        const QString prefix = FdPrefix(fd);
        if (path.startsWith(prefix))
            return folder + "/" + EncodeNativeBytes(path.mid(prefix.size()));
        if (path == prefix.chopped(1))
            return folder;
    }
    return EncodeNativeBytes(path);
}
