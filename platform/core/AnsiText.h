#pragma once
// Two kinds of text, told apart by their types:
//  - File text is single-byte Windows-1252 ("ANSI") in std::string: the lines
//    of the host's files, the store lines and the records, whose lengths and
//    1-based positions count characters exactly as the file formats demand.
//    Text that goes from one file to another without being shown stays so.
//  - Shown text is QString: the messages, the window's labels and memos, the
//    printed page and the names of files and folders as they are shown. File
//    text becomes shown text where it is shown (AnsiToQString and the
//    functions below), and shown text becomes file text only where a file's
//    bytes are built (QStringToAnsi).
// Paths are neither: they are the system's (NativePath.h).

#include <QString>
#include <string>
#include <string_view>

// cp1252 bytes to Unicode, with the real cp1252 table (0x80-0x9F are not
// Latin-1). The five bytes cp1252 leaves undefined become the C1 control of
// the same value, as Windows itself converts them, so that every byte
// survives a round trip; as shown text they are characters that act.
QString AnsiToQString(std::string_view ansi);

// Unicode to cp1252; a character that cp1252 cannot hold becomes "?".
std::string QStringToAnsi(const QString& text);

// File text from a literal of the source code (UTF-8): Ansi("Vorträge") is
// the bytes a file holds for it. Never for shown text, which is a QString
// literal (u"Vorträge"_s).
std::string Ansi(std::string_view utf8Literal);

// Shown text carries no character that acts rather than shows: no control
// (tab, carriage return, the C1 controls the bytes cp1252 leaves undefined
// decode to), no bidirectional formatting (which would turn a sentence
// around) and no line or paragraph separator (which would add a line). Each
// shows as ShownReplacement on the screen; only a message's own line feeds
// stay.
inline constexpr char16_t ShownReplacement = 0xFFFD;

// Whether the character acts on the text around it rather than shows.
bool IsActingCharacter(char32_t c);

// The text as a box shows it: every character that would act as
// ShownReplacement, but the line feeds, which break a message's lines.
QString ShownText(const QString& text);

// A name of the system (a file, a folder, a printer) as shown: every letter
// as it is; "?" for what is no letter at all (a byte of a Linux file name
// that is no UTF-8, a lone UTF-16 half of a Windows one), and
// ShownReplacement for a character that would act, a line feed too.
QString ShownName(const QString& name);

// cp1252 text as the window shows it, one line: every byte is its character
// by the real table, but a byte that would act (a control, DEL, a byte cp1252
// leaves undefined) shows as ShownReplacement. For the texts of the files
// that go to a label or a memo.
QString AnsiToShownQString(std::string_view ansi);

// A value as a message quotes it: whole up to 500 characters, else its first
// 500 and "...". No real value (a path, a name, an amount, a Betriebsnummer)
// comes near that, but a damaged file can hold a line of megabytes, and a box
// of that size would not fit on any screen nor let the user reach its OK.
inline constexpr std::size_t MessageValueLimit = 500;

// cp1252 text (from a file, or typed) quoted in a message: every byte is its
// character, and what would act shows as ShownReplacement.
QString MessageValue(std::string_view value);

// A name that is shown already (ShownName, ShownPath) quoted in a message; a
// letter outside the BMP is one character, and is never cut in two.
QString MessageName(const QString& shownName);

// Part of a text by 1-based start position and count, like the string routines
// the formats are written in: positions past the end give fewer characters or
// the empty text, never an error; a start before 1 counts as 1.
std::string Part(const std::string& text, int start, int count);
