#include "platform/core/AnsiText.h"

#include "platform/core/NativeBytes.h"

#include <array>
#include <optional>

namespace {

// Unicode code points of the bytes 0x80-0x9F in Windows-1252. The five bytes
// Windows leaves undefined map to the C1 control of the same value, as
// Windows itself converts them, so that every byte survives a round trip.
constexpr std::array<char16_t, 32> kHighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t ByteToUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControlRange[byte - 0x80];
    return byte;
}

std::optional<char> Cp1252Byte(char32_t unicode)
{
    if (unicode < 0x80 || (unicode >= 0xA0 && unicode <= 0xFF))
        return static_cast<char>(unicode);
    for (std::size_t i = 0; i < kHighControlRange.size(); ++i) {
        if (kHighControlRange[i] == unicode)
            return static_cast<char>(0x80 + i);
    }
    return std::nullopt;
}

// Characters that act on the text around them rather than show: the C0
// and C1 controls and DEL, the bidirectional formatting characters (marks,
// embeddings, overrides, isolates, the Arabic letter mark), and the line and
// paragraph separators.
bool IsActingCharacter(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

char UnicodeToByte(char16_t unicode)
{
    return Cp1252Byte(unicode).value_or('?');
}

// Marks a letter of a name that cp1252 cannot hold. Undefined in cp1252, the
// byte stands for no character of the program's own texts; a file may still
// hold it, and its 0x81 enters shown text as a character (U+0081) like any
// other, so that what follows it in the file is never read as a letter.
constexpr char NameLetterMark = '\x81';

// The bytes one character of shown text takes at its start: a marked letter
// with its UTF-8, else one byte. codePoint is the marked letter, or 0.
std::size_t ShownCharacterLength(std::string_view shown, char32_t& codePoint)
{
    codePoint = 0;
    if (shown.size() < 2 || shown.front() != NameLetterMark)
        return 1;
    const std::size_t length = Utf8SequenceLength(shown.substr(1), codePoint);
    if (length < 2) { // an ASCII byte after the mark is no marked letter
        codePoint = 0;
        return 1;
    }
    return 1 + length;
}

} // namespace

QString AnsiToQString(std::string_view ansi)
{
    QString text(static_cast<qsizetype>(ansi.size()), Qt::Uninitialized);
    for (std::size_t i = 0; i < ansi.size(); ++i)
        text[static_cast<qsizetype>(i)] = QChar(ByteToUnicode(static_cast<unsigned char>(ansi[i])));
    return text;
}

std::string QStringToAnsi(const QString& text)
{
    std::string ansi;
    ansi.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i; // one character outside the BMP becomes one "?"
        ansi.push_back(UnicodeToByte(c.unicode()));
    }
    return ansi;
}

std::string QStringToShownText(const QString& name)
{
    std::string shown;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        char32_t letter = c.unicode();
        if (c.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) {
            letter = QChar::surrogateToUcs4(c, name.at(++i));
        } else if (c.isSurrogate()) {
            shown += '?';
            continue;
        }
        if (IsActingCharacter(letter))
            letter = ShownReplacement;
        const std::optional<char> byte = Cp1252Byte(letter);
        if (byte && *byte != NameLetterMark) {
            shown += *byte;
            continue;
        }
        shown += NameLetterMark;
        shown += QString::fromUcs4(&letter, 1).toStdString();
    }
    return shown;
}

QString ShownTextToQString(std::string_view shown)
{
    QString text;
    text.reserve(static_cast<qsizetype>(shown.size()));
    char32_t letter = 0;
    for (std::size_t i = 0; i < shown.size();) {
        const std::size_t length = ShownCharacterLength(shown.substr(i), letter);
        if (letter == 0)
            letter = ByteToUnicode(static_cast<unsigned char>(shown[i]));
        if (letter != U'\n' && IsActingCharacter(letter))
            letter = ShownReplacement;
        if (QChar::requiresSurrogates(letter))
            text += QString::fromUcs4(&letter, 1);
        else
            text += QChar(static_cast<char16_t>(letter));
        i += length;
    }
    return text;
}

QString AnsiToShownQString(std::string_view ansi)
{
    // Every line of the memos passes here at the start: one look-up a byte.
    static const std::array<char16_t, 256> shownBytes = [] {
        std::array<char16_t, 256> table{};
        for (std::size_t byte = 0; byte < table.size(); ++byte) {
            const char16_t c = ByteToUnicode(static_cast<unsigned char>(byte));
            table[byte] = IsActingCharacter(c) ? ShownReplacement : c;
        }
        return table;
    }();
    QString text(static_cast<qsizetype>(ansi.size()), Qt::Uninitialized);
    for (std::size_t i = 0; i < ansi.size(); ++i)
        text[static_cast<qsizetype>(i)] = QChar(shownBytes[static_cast<unsigned char>(ansi[i])]);
    return text;
}

std::string Ansi(std::string_view utf8Literal)
{
    return QStringToAnsi(QString::fromUtf8(utf8Literal.data(), static_cast<qsizetype>(utf8Literal.size())));
}

std::string Part(const std::string& text, int start, int count)
{
    if (start < 1)
        start = 1;
    if (count <= 0 || static_cast<std::size_t>(start) > text.size())
        return {};
    return text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(count));
}

std::string MessageValue(const std::string& value)
{
    // One byte is one character: the cut needs no look at the bytes.
    if (value.size() > MessageValueLimit)
        return QStringToShownText(AnsiToQString(std::string_view(value).substr(0, MessageValueLimit))) + "...";
    return QStringToShownText(AnsiToQString(value));
}

std::string MessageName(const std::string& shownName)
{
    char32_t letter = 0;
    std::size_t end = 0;
    for (std::size_t count = 0; end < shownName.size(); ++count) {
        if (count == MessageValueLimit)
            return shownName.substr(0, end) + "...";
        end += ShownCharacterLength(std::string_view(shownName).substr(end), letter);
    }
    return shownName;
}
