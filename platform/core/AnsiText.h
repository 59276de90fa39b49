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

// Shown text: what the program shows rather than writes (its messages, the
// master data line of the window) is cp1252 like all its text, but a file or
// folder name in it keeps the letters cp1252 lacks, so that the user finds
// the folder "Łódź Bäckerei" under its own name. Such a letter travels in the
// cp1252 text as the byte 0x81, which cp1252 leaves undefined, followed by the
// letter in UTF-8; lengths and cuts count it as one character.
//
// A name as shown text: cp1252 where cp1252 holds the letter, the letter
// itself where it does not; "?" for what is no letter at all (a byte of a
// Linux file name that is no UTF-8, a lone UTF-16 half of a Windows one).
std::string QStringToShownText(const QString& name);

// Shown text as the user reads it: cp1252 bytes by the real table, and the
// letters of names as they are. A 0x81 that carries no letter stays what it
// is in cp1252.
QString ShownTextToQString(std::string_view shown);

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
