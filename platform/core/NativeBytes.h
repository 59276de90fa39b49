#pragma once
// File names on Linux are bytes, not text: a folder made on an old share may
// be named in Latin-1 ("M\xfcller"), which is no valid UTF-8. Qt hands paths to
// the system as UTF-8 and would turn such a byte into U+FFFD, naming another
// file. These functions keep every byte; valid UTF-8, the only form a Windows
// path takes here, is plain text to them.

#include <QString>
#include <string>
#include <string_view>

// The length of the valid UTF-8 sequence at the start of bytes (its code
// point in codePoint), 0 if none: overlong forms, encoded surrogates and cut
// sequences are none.
std::size_t Utf8SequenceLength(std::string_view bytes, char32_t& codePoint);

// Whether every byte belongs to a valid UTF-8 sequence.
bool IsValidUtf8(std::string_view bytes);

// The bytes as a QString that keeps them all: valid UTF-8 is decoded, and
// every other byte becomes the lone surrogate U+DC00 + byte, which no text
// holds. For the command line, whose arguments are bytes.
QString DecodeNativeBytes(std::string_view bytes);

// The reverse of DecodeNativeBytes: the bytes again, exactly.
std::string EncodeNativeBytes(const QString& text);
