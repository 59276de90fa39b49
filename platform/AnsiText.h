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

// Part of a text by 1-based start position and count, like the string routines
// the formats are written in: positions past the end give fewer characters or
// the empty text, never an error; a start before 1 counts as 1.
std::string Part(const std::string& text, int start, int count);
