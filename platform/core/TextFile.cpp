#include "platform/core/TextFile.h"

#include "platform/core/BlockRead.h"
#include "platform/core/NativePath.h"
#include "platform/core/SafeWrite.h"

#include <QFile>

TextRead StreamTextFile(const std::string& path, const TextLineSplitter::Sink& sink, bool skipUtf8Bom,
                        const std::function<void()>& blockDone)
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
        if (blockDone)
            blockDone();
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

bool WriteBytes(QIODevice& device, std::string_view bytes)
{
    return device.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

bool WriteTextLines(QIODevice& device, const TextLines& lines)
{
    return WriteBytes(device, JoinTextLines(lines));
}

WriteFault WriteTextFile(const std::string& path, const TextLines& lines)
{
    return WriteFileSafely(path, [&lines](QIODevice& device) { return WriteTextLines(device, lines); });
}
