#pragma once
// File names on Linux are bytes, not text: a folder made on an old share may
// be named in Latin-1 ("M\xfcller"), which is no valid UTF-8. Qt hands paths to
// the system as UTF-8 and would turn such a byte into U+FFFD, naming another
// file. These functions keep every byte.

#include <QString>
#include <string>
#include <string_view>

// The length of the valid UTF-8 sequence at the start of bytes (its code
// point in codePoint), 0 if none: overlong forms, encoded surrogates and cut
// sequences are none.
std::size_t Utf8SequenceLength(std::string_view bytes, char32_t& codePoint);

// The bytes as a QString that keeps them all: valid UTF-8 is decoded, and
// every other byte becomes the lone surrogate U+DC00 + byte, which no text
// holds. For the command line, whose arguments are bytes.
QString DecodeNativeBytes(std::string_view bytes);

// The reverse of DecodeNativeBytes: the bytes again, exactly.
std::string EncodeNativeBytes(const QString& text);

// A path Qt can open for the file named by the bytes. Valid UTF-8 stays as it
// is. A path with other bytes in its folder is reached through the folder,
// held open by the program, as /proc/self/fd/<n>/<file name>.
QString OpenableNativePath(const std::string& path);

// The bytes of a path that OpenableNativePath gave, or the path's own bytes.
std::string NativePathOfOpenable(const QString& path);
