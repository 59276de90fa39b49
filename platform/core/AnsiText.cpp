#include "platform/core/AnsiText.h"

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

char UnicodeToByte(char16_t unicode)
{
    return Cp1252Byte(unicode).value_or('?');
}

} // namespace

// Characters that act on the text around them rather than show: the C0
// and C1 controls and DEL, the bidirectional formatting characters (marks,
// embeddings, overrides, isolates, the Arabic letter mark), and the line and
// paragraph separators.
bool IsActingCharacter(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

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

std::string Ansi(std::string_view utf8Literal)
{
    return QStringToAnsi(QString::fromUtf8(utf8Literal.data(), static_cast<qsizetype>(utf8Literal.size())));
}

namespace {

// Replaces every character that would act, but the line feed when kept.
QString WithoutActingCharacters(const QString& text, bool keepLineFeeds)
{
    QString shown = text;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const char16_t c = shown.at(i).unicode();
        if (IsActingCharacter(c) && !(keepLineFeeds && c == u'\n'))
            shown[i] = QChar(ShownReplacement);
    }
    return shown;
}

} // namespace

QString ShownText(const QString& text)
{
    return WithoutActingCharacters(text, true);
}

QString ShownName(const QString& name)
{
    QString shown = WithoutActingCharacters(name, false);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QChar c = shown.at(i);
        if (c.isHighSurrogate() && i + 1 < shown.size() && shown.at(i + 1).isLowSurrogate())
            ++i; // one letter outside the BMP
        else if (c.isSurrogate())
            shown[i] = QLatin1Char('?');
    }
    return shown;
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

std::string Part(const std::string& text, int start, int count)
{
    if (start < 1)
        start = 1;
    if (count <= 0 || static_cast<std::size_t>(start) > text.size())
        return {};
    return text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(count));
}

QString MessageValue(std::string_view value)
{
    // One byte is one character: the cut needs no look at the bytes.
    if (value.size() > MessageValueLimit)
        return AnsiToShownQString(value.substr(0, MessageValueLimit)) + QStringLiteral("...");
    return AnsiToShownQString(value);
}

QString MessageName(const QString& shownName)
{
    qsizetype end = 0;
    for (std::size_t count = 0; end < shownName.size(); ++count) {
        if (count == MessageValueLimit)
            return shownName.left(end) + QStringLiteral("...");
        const bool pair = shownName.at(end).isHighSurrogate() && end + 1 < shownName.size() &&
                          shownName.at(end + 1).isLowSurrogate();
        end += pair ? 2 : 1;
    }
    return shownName;
}
