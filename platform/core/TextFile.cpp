#include "platform/core/TextFile.h"

#include "platform/core/AnsiText.h"
#include "platform/core/NativePath.h"
#include "platform/core/windows/WindowsFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <bit>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <cerrno>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// A sink that joins the pieces of each line and keeps the whole lines.
TextLineSplitter::Sink CollectLines(TextLines& lines, std::string& line)
{
    return [&lines, &line](std::string_view piece, bool lineEnds) {
        line += piece;
        if (lineEnds) {
            lines.push_back(std::move(line));
            line.clear();
        }
    };
}

} // namespace

TextLines SplitTextLines(std::string_view bytes)
{
    TextLines lines;
    std::string line;
    TextLineSplitter splitter(CollectLines(lines, line));
    splitter.Feed(bytes);
    splitter.Finish();
    return lines;
}

namespace {

// Eight bytes at a time, on any processor and for what is left after SSE2:
// a word has a byte equal to `c` where the word XOR c
// repeated has a zero byte. The lowest byte flagged is always a true match
// (a borrow only runs towards higher bytes), which is the first in memory on
// a little-endian machine; elsewhere the word is looked at byte by byte.
constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighs = 0x8080808080808080ULL;

constexpr std::uint64_t ZeroBytes(std::uint64_t word)
{
    return (word - kOnes) & ~word & kHighs;
}

bool IsLineStop(char c)
{
    return c == '\n' || c == '\r' || c == '\0';
}

} // namespace

const char* FindLineStop(const char* from, const char* end)
{
#ifdef __SSE2__
    // 32 bytes at a time where the processor has SSE2 (every x86-64 does).
    const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r'), nul = _mm_setzero_si128();
    const auto stops = [&](const char* at) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr)), _mm_cmpeq_epi8(bytes, nul))));
    };
    while (end - from >= 32) {
        if (const unsigned found = stops(from) | stops(from + 16) << 16; found != 0)
            return from + std::countr_zero(found);
        from += 32;
    }
#endif
    while (end - from >= 8) {
        std::uint64_t word;
        std::memcpy(&word, from, sizeof word);
        const std::uint64_t stops =
            ZeroBytes(word) | ZeroBytes(word ^ (kOnes * '\n')) | ZeroBytes(word ^ (kOnes * '\r'));
        if (stops != 0) {
            if constexpr (std::endian::native == std::endian::little)
                return from + std::countr_zero(stops) / 8;
            break;
        }
        from += 8;
    }
    while (from < end && !IsLineStop(*from))
        ++from;
    return from;
}

std::string_view WithoutUtf8Bom(std::string_view bytes)
{
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    return bytes.substr(0, bom.size()) == bom ? bytes.substr(bom.size()) : bytes;
}

void TextLineSplitter::Feed(std::string_view block)
{
    if (ended_) {
        textAfterNul_ = textAfterNul_ || block.find_first_not_of('\0') != std::string_view::npos;
        return;
    }
    const char* start = block.data();
    const char* const end = start + block.size();
    if (afterCr_ && start < end) {
        afterCr_ = false;
        if (*start == '\n')
            ++start;
    }
    while (start < end) {
        const char* const stop = FindLineStop(start, end);
        const std::string_view piece(start, static_cast<std::size_t>(stop - start));
        if (stop == end) {
            sink_(piece, false);
            inLine_ = true;
            return;
        }
        if (*stop == '\0') {
            if (inLine_ || !piece.empty())
                sink_(piece, true);
            inLine_ = false;
            ended_ = true;
            textAfterNul_ = HasTextAfterNul(std::string_view(stop, static_cast<std::size_t>(end - stop)));
            return;
        }
        sink_(piece, true);
        inLine_ = false;
        start = stop + 1;
        if (*stop == '\r') {
            if (start == end)
                afterCr_ = true;
            else if (*start == '\n')
                ++start;
        }
    }
}

void TextLineSplitter::Finish()
{
    if (inLine_)
        sink_({}, true);
    inLine_ = false;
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
    // The bytes as they are, not the handle's path by which the program
    // opens a folder whose name is no UTF-8.
    return QStringToShownText(DecodeNativeBytes(path));
#else
    return QStringToShownText(NativePathToQString(path));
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

namespace {

// Large enough that the system calls cost nothing beside the scan, small
// enough to stay in the processor's cache.
constexpr qint64 kBlockBytes = 128 * 1024;

// Aligned to a page: the system copies the file's cached pages into a buffer
// that starts off a cache line several times slower (on the AMD processors
// measured, reading a cached file of 139 MB took 90 ms instead of 16), and a
// buffer of this size straight from malloc starts 16 bytes into a page.
struct alignas(4096) ReadBuffer {
    char Bytes[kBlockBytes];
};

// Opens only a regular file, unbuffered: the blocks come straight from the system.
bool OpenRegularFile(QFile& file)
{
    return QFileInfo(file).isFile() && file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

// Hands the file's bytes to `block` in blocks of kBlockBytes (the last one
// shorter) while it asks for more; false when reading fails.
bool ReadBlocks(QFile& file, const std::function<bool(std::string_view)>& block)
{
    const auto buffer = std::make_unique<ReadBuffer>();
    for (;;) {
        // A short read is no end of file: fill the block while bytes come.
        qint64 filled = 0;
        while (filled < kBlockBytes) {
            const qint64 got = file.read(buffer->Bytes + filled, kBlockBytes - filled);
            if (got < 0)
                return false;
            if (got == 0)
                break;
            filled += got;
        }
        if (filled > 0 && !block(std::string_view(buffer->Bytes, static_cast<std::size_t>(filled))))
            return true;
        if (filled < kBlockBytes)
            return true;
    }
}

} // namespace

TextRead StreamTextFile(const std::string& path, const TextLineSplitter::Sink& sink, bool skipUtf8Bom)
{
    QFile file(NativePathToQString(path));
    if (!OpenRegularFile(file))
        return TextRead::Unreadable;
    TextLineSplitter splitter(sink);
    bool first = true;
    const bool read = ReadBlocks(file, [&](std::string_view block) {
        // A block is as long as the file up to its size, so a mark at the
        // start lies whole in the first.
        splitter.Feed(first && skipUtf8Bom ? WithoutUtf8Bom(block) : block);
        first = false;
        return true;
    });
    if (!read)
        return TextRead::Unreadable;
    splitter.Finish();
    return splitter.TextAfterNul() ? TextRead::TextAfterNul : TextRead::Read;
}

std::optional<TextLines> ReadTextFile(const std::string& path)
{
    TextLines lines;
    std::string line;
    const TextRead read = StreamTextFile(path, CollectLines(lines, line));
    if (read == TextRead::Unreadable)
        return std::nullopt;
    return lines;
}

std::optional<TextLines> ReadTextFileHead(const std::string& path, std::size_t maxLines, std::size_t maxLineLength)
{
    QFile file(NativePathToQString(path));
    if (!OpenRegularFile(file))
        return std::nullopt;
    TextLines lines;
    std::string line;
    bool enough = false; // a line beyond maxLines has begun: the file is longer
    // One byte more than a line may have tells the caller it is too long.
    const std::size_t kept = maxLineLength == std::string::npos ? maxLineLength : maxLineLength + 1;
    TextLineSplitter splitter([&](std::string_view piece, bool lineEnds) {
        if (enough)
            return;
        if (line.size() < kept)
            line.append(piece.substr(0, kept - line.size()));
        enough = lines.size() == maxLines;
        if (lineEnds || enough) {
            lines.push_back(std::move(line));
            line.clear();
        }
    });
    if (!ReadBlocks(file, [&](std::string_view block) {
            splitter.Feed(block);
            return !enough && !splitter.Ended();
        }))
        return std::nullopt;
    if (!enough)
        splitter.Finish();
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

WriteFault WriteTextFile(const std::string& path, const TextLines& lines)
{
    return WriteFileSafely(path, [&lines](QIODevice& device) { return WriteTextLines(device, lines); });
}

namespace {

// What copying a file's bytes to a device found.
struct BlockCopy {
    bool Read = true;    // every block of the file was read
    bool Written = true; // the device took every byte
    char Last = '\0';    // the last byte copied
    bool Empty = true;   // no byte was copied
};

BlockCopy CopyBlocks(QFile& from, QIODevice& to)
{
    BlockCopy copy;
    copy.Read = ReadBlocks(from, [&copy, &to](std::string_view block) {
        copy.Written = to.write(block.data(), static_cast<qint64>(block.size())) == static_cast<qint64>(block.size());
        copy.Last = block.back();
        copy.Empty = false;
        return copy.Written;
    });
    return copy;
}

FileCopy FileCopyOf(bool sourceRead, WriteFault fault)
{
    if (!sourceRead)
        return {CopyResult::Unreadable};
    if (fault != WriteFault::None)
        return {CopyResult::WriteFailed, fault};
    return {CopyResult::Copied};
}

} // namespace

FileCopy CopyFileSafely(const std::string& from, const std::string& to)
{
    QFile source(NativePathToQString(from));
    if (!PathExists(from))
        return {CopyResult::NoSource};
    if (!OpenRegularFile(source))
        return {CopyResult::Unreadable};
    bool sourceRead = true;
    const WriteFault fault = WriteFileSafely(to, [&](QIODevice& target) {
        const BlockCopy copy = CopyBlocks(source, target);
        sourceRead = copy.Read;
        return copy.Read && copy.Written;
    });
    return FileCopyOf(sourceRead, fault);
}

FileCopy AppendFileSafely(const std::string& from, const std::string& to, const TextLines& heading)
{
    QFile source(NativePathToQString(from));
    if (!PathExists(from))
        return {CopyResult::NoSource};
    if (!OpenRegularFile(source))
        return {CopyResult::Unreadable};
    // A folder in the way is told when the write fails, as for any file; a
    // file that cannot be read must not be replaced by what would follow it.
    QFile kept(NativePathToQString(to));
    const bool keptExists = FileExists(to);
    if (keptExists && !OpenRegularFile(kept))
        return {CopyResult::TargetUnreadable};
    bool keptRead = true;
    bool sourceRead = true;
    const WriteFault fault = WriteFileSafely(to, [&](QIODevice& target) {
        TextLines lines = heading;
        if (keptExists) {
            const BlockCopy old = CopyBlocks(kept, target);
            // Windows renames nothing over a file the program holds open.
            kept.close();
            keptRead = old.Read;
            if (!old.Read || !old.Written)
                return false;
            if (!old.Empty) {
                lines.insert(lines.begin(), "");
                if (old.Last != '\r' && old.Last != '\n')
                    lines.insert(lines.begin(), "");
            }
        }
        const BlockCopy copy = WriteTextLines(target, lines) ? CopyBlocks(source, target) : BlockCopy{true, false};
        sourceRead = copy.Read;
        return copy.Read && copy.Written;
    });
    if (!keptRead)
        return {CopyResult::TargetUnreadable};
    return FileCopyOf(sourceRead, fault);
}

std::string FileReadErrorMessage(const std::string& path)
{
    return "Die Datei " + MessageValue(ShownPath(path)) + " kann nicht gelesen werden.";
}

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

std::string FileWriteErrorMessage(const std::string& path, WriteFault reason)
{
    const std::string advice = WriteFaultAdvice(reason);
    return "Die Datei " + MessageValue(ShownPath(path)) + " kann nicht geschrieben werden." +
           (advice.empty() ? "" : " " + advice);
}
