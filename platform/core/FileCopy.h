#pragma once
// Copying a file and adding one to the end of another, both in blocks and
// both written whole and safely: a copy that fails leaves no half file.

#include "platform/core/TextLines.h"
#include "platform/core/WriteFault.h"

#include <string>

// Copies a file whole and safely, in blocks, as WriteTextFile writes: a copy
// that fails leaves no half file at `to`. Unreadable: `from` could not be read.
enum class CopyResult { Copied, NoSource, Unreadable, WriteFailed, TargetUnreadable };
struct FileCopy {
    CopyResult Result;
    WriteFault Fault = WriteFault::None; // why writing failed
};
[[nodiscard]] FileCopy CopyFileSafely(const std::string& from, const std::string& to);

// Adds the file `from` to the end of the file `to`, under the lines `heading`,
// so that what `to` held stays: `to` is written anew whole and safely, as
// WriteTextFile writes, with its old bytes first, a line end where its last
// line has none, an empty line that sets the addition apart, the heading, and
// the bytes of `from`. A missing `to` is created with the heading and `from`.
// On any fault `to` is as it was. TargetUnreadable: `to` is there but could
// not be read, and is left alone.
[[nodiscard]] FileCopy AppendFileSafely(const std::string& from, const std::string& to, const TextLines& heading);
