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
// letter in UTF-8; lengths and cuts count it as one character. The mark is
// the program's own: a 0x81 of a file, a name or a typed text enters shown
// text only through the functions below, which never let it stand as a mark.
//
// Shown text carries no character that acts rather than shows: no control
// (tab, carriage return, the C1 controls the bytes cp1252 leaves undefined
// decode to), no bidirectional formatting (which would turn a sentence
// around) and no line or paragraph separator (which would add a line). Each
// shows as ShownReplacement; only a message's own line feeds stay.
inline constexpr char16_t ShownReplacement = 0xFFFD;

// A name as shown text: cp1252 where cp1252 holds the letter, the letter
// itself where it does not; "?" for what is no letter at all (a byte of a
// Linux file name that is no UTF-8, a lone UTF-16 half of a Windows one), and
// ShownReplacement for a character that would act.
std::string QStringToShownText(const QString& name);

// Shown text as the user reads it: cp1252 bytes by the real table, and the
// letters of names as they are. A character that would act, be it a byte of
// its own or a marked letter, shows as ShownReplacement; a line feed stays,
// as the messages break their lines with it.
QString ShownTextToQString(std::string_view shown);

// cp1252 text as the window or the printed page shows it, one line: every
// byte is its character by the real table, but a byte that would act (a
// control, DEL, a byte cp1252 leaves undefined) shows as ShownReplacement.
// For the texts of the files that go to a label, a memo or the page.
QString AnsiToShownQString(std::string_view ansi);

// A value as a message quotes it: whole up to 500 characters, else its first
// 500 and "...". No real value (a path, a name, an amount, a Betriebsnummer)
// comes near that, but a damaged file can hold a line of megabytes, and a box
// of that size would not fit on any screen nor let the user reach its OK.
inline constexpr std::size_t MessageValueLimit = 500;

// cp1252 text (from a file, typed, or a name as cp1252 holds it) quoted in a
// message, as shown text: every byte is its character, a 0x81 too, and what
// would act shows as ShownReplacement.
std::string MessageValue(const std::string& value);

// A name that is shown text already (ShownPath) quoted in a message; a marked
// letter is one character, and is never cut in two.
std::string MessageName(const std::string& shownName);

// Part of a text by 1-based start position and count, like the string routines
// the formats are written in: positions past the end give fewer characters or
// the empty text, never an error; a start before 1 counts as 1.
std::string Part(const std::string& text, int start, int count);
