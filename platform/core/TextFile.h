#pragma once
// Text files as the host writes and reads them: whole files of cp1252 lines,
// read by the line rules of TextLineSplitter.h and written whole and safely
// (SafeWrite.h). Paths are the system's (NativePath.h).

#include "platform/core/TextLineSplitter.h"
#include "platform/core/TextLines.h"
#include "platform/core/WriteFault.h"

#include <QIODevice>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// How reading a whole text file ended.
enum class TextRead {
    Read,
    Unreadable,   // no regular file, or it cannot be opened or read
    TextAfterNul, // read, but a NUL byte ended the text with more text after it
};

// Reads a file in one pass of fixed-size blocks through the line rules
// (TextLineSplitter), so that memory stays the same however large the file
// is. Only a regular file is read: opening a named pipe waits for a writer
// that never comes, and a device such as /dev/zero never ends.
// blockDone, where given, is called once the lines of a block have reached
// the sink: until then the pieces are views into the block, which the next
// block overwrites, so a sink may keep them that long instead of copying.
TextRead StreamTextFile(const std::string& path, const TextLineSplitter::Sink& sink, bool skipUtf8Bom = false,
                        const std::function<void()>& blockDone = {});

// The whole file as lines; nothing when it is no regular file or cannot be
// opened or read.
std::optional<TextLines> ReadTextFile(const std::string& path);

// The first lines of a file, read in small pieces only as far as they go: at
// most maxLines + 1 lines, so that a caller that needs exactly maxLines can
// tell a longer file without reading (or holding) the rest of it; of the
// line after maxLines only what was read with the lines before is given. A
// line longer than maxLineLength is given as its first maxLineLength + 1
// bytes: the caller can tell that it is too long, and a line of any length
// is never held whole. The line rules are those of SplitTextLines. Nothing
// when it is no regular file or cannot be opened or read.
std::optional<TextLines> ReadTextFileHead(const std::string& path, std::size_t maxLines,
                                          std::size_t maxLineLength = std::string::npos);

// Writes the bytes to a device; false when the device refuses any of them.
bool WriteBytes(QIODevice& device, std::string_view bytes);

// Writes the lines to a device; false when the device refuses any byte.
bool WriteTextLines(QIODevice& device, const TextLines& lines);

// Replaces the file whole and safely with the lines, as WriteFileSafely
// (SafeWrite.h) writes.
[[nodiscard]] WriteFault WriteTextFile(const std::string& path, const TextLines& lines);
