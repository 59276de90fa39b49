#pragma once
// Text in this program is single-byte Windows-1252 ("ANSI"), held in
// std::string, so that lengths and 1-based positions count characters exactly
// as the file formats demand. QString appears only where text meets a widget,
// a dialog, a file name or the printer.

#include <QString>
#include <string>
#include <string_view>

// cp1252 bytes to Unicode, with the real cp1252 table (0x80-0x9F are not Latin-1).
QString AnsiToQString(std::string_view ansi);

// Unicode to cp1252; a character that cp1252 cannot hold becomes "?".
std::string QStringToAnsi(const QString& text);

// A literal of the source code (UTF-8) as cp1252: Ansi("Vorträge").
std::string Ansi(std::string_view utf8Literal);

// A value as a message quotes it: whole up to 500 characters, else its first
// 500 and "...". No real value (a path, a name, an amount, a Betriebsnummer)
// comes near that, but a damaged file can hold a line of megabytes, and a box
// of that size would not fit on any screen nor let the user reach its OK.
inline constexpr std::size_t MessageValueLimit = 500;
std::string MessageValue(const std::string& value);

// Part of a text by 1-based start position and count, like the string routines
// the formats are written in: positions past the end give fewer characters or
// the empty text, never an error; a start before 1 counts as 1.
std::string Part(const std::string& text, int start, int count);
