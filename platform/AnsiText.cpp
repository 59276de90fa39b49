#include "platform/AnsiText.h"

#include <array>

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

char UnicodeToByte(char16_t unicode)
{
    if (unicode < 0x80 || (unicode >= 0xA0 && unicode <= 0xFF))
        return static_cast<char>(unicode);
    for (std::size_t i = 0; i < kHighControlRange.size(); ++i) {
        if (kHighControlRange[i] == unicode)
            return static_cast<char>(0x80 + i);
    }
    return '?';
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
    if (value.size() <= MessageValueLimit)
        return value;
    return value.substr(0, MessageValueLimit) + "...";
}
