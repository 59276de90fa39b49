#pragma once
// The line rules of the host's text files, on bytes in memory: where a line
// ends, where the text ends, and the bytes of lines to be written.

#include "platform/core/TextLines.h"

#include <functional>
#include <string>
#include <string_view>

// Reading: CR LF, LF alone or CR alone end a line; a line end after the last
// line adds no line, an empty line at the end does; a NUL byte ends the text.
TextLines SplitTextLines(std::string_view bytes);

// The line rules applied to bytes that arrive in blocks, so that a file of any
// size is read in one pass through a buffer of fixed size. Every byte is looked
// at once, for CR, LF and NUL together. Each line reaches the sink in one or
// more pieces, the last of them marked as its end; a line that lies whole in
// one block comes as one piece, straight from the block.
class TextLineSplitter {
public:
    using Sink = std::function<void(std::string_view piece, bool lineEnds)>;
    explicit TextLineSplitter(Sink sink) : sink_(std::move(sink)) {}

    void Feed(std::string_view block);
    // No more bytes: a last line without a line end ends here.
    void Finish();
    // A NUL byte ended the text, and a byte other than NUL came after it:
    // lines that reading drops.
    bool TextAfterNul() const { return textAfterNul_; }
    // A NUL byte ended the text: further bytes hold no lines.
    bool Ended() const { return ended_; }

private:
    Sink sink_;
    bool inLine_ = false;     // a line has begun and not yet ended
    bool afterCr_ = false;    // the last block ended with CR: an LF next belongs to it
    bool ended_ = false;      // a NUL byte ended the text
    bool textAfterNul_ = false;
};

// A sink that joins the pieces of each line into `line` and keeps the whole
// lines in `lines`; both must outlive the splitter.
TextLineSplitter::Sink CollectLines(TextLines& lines, std::string& line);

// The first CR, LF or NUL byte in [from, end), or end.
const char* FindLineStop(const char* from, const char* end);

// Text editors may put a UTF-8 byte order mark before the first line; it is
// no text of the file.
std::string_view WithoutUtf8Bom(std::string_view bytes);

// True when a NUL byte is followed by anything but further NUL bytes: reading
// ends at the NUL, so the lines after it would be lost.
bool HasTextAfterNul(std::string_view bytes);

// Writing: every line, the last included, ends with CR LF; no lines, no bytes.
std::string JoinTextLines(const TextLines& lines);
