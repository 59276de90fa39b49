#include "platform/core/TextLineSplitter.h"

#include <bit>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <cstdint>
#include <cstring>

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
    // 64 bytes at a time where the processor has SSE2 (every x86-64 does).
    // NUL, LF and CR are all at most CR: one comparison finds the bytes that
    // may be a stop (those equal to their minimum with CR), and the few that
    // are other control characters (a tab) are passed over one by one. The
    // four comparisons of a step are tested together, and taken apart only
    // where one found something.
    const __m128i cr = _mm_set1_epi8('\r');
    const auto atMostCr = [&cr](const char* at) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        return _mm_cmpeq_epi8(_mm_min_epu8(bytes, cr), bytes);
    };
    const auto mask = [](__m128i flags) { return static_cast<std::uint64_t>(_mm_movemask_epi8(flags)); };
    while (end - from >= 64) {
        const __m128i a = atMostCr(from), b = atMostCr(from + 16), c = atMostCr(from + 32), d = atMostCr(from + 48);
        if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d))) != 0) {
            for (std::uint64_t found = mask(a) | mask(b) << 16 | mask(c) << 32 | mask(d) << 48; found != 0;
                 found &= found - 1) {
                const char* const at = from + std::countr_zero(found);
                if (IsLineStop(*at))
                    return at;
            }
        }
        from += 64;
    }
    while (end - from >= 16) {
        for (auto found = static_cast<unsigned>(mask(atMostCr(from))); found != 0; found &= found - 1) {
            const char* const at = from + std::countr_zero(found);
            if (IsLineStop(*at))
                return at;
        }
        from += 16;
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
    std::size_t size = 0;
    for (const auto& line : lines)
        size += line.size() + 2;
    std::string bytes;
    bytes.reserve(size);
    for (const auto& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}
