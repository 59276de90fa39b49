#pragma once
// Replacing one file whole and safely: through a temporary file beside it
// (TemporaryFile.h), renamed over it when complete. Paths are the system's.
// A set of files replaced together is FileSet.h's.

#include "platform/core/WriteFault.h"

#include <QIODevice>
#include <functional>
#include <string>

// Replaces the file whole and safely with what `write` puts on the device
// (false when it could not put all of it there): the bytes go to a temporary
// file beside it (IsTemporaryFileOf), which is put on the disk and renamed
// over the old one only when all of them are there. The new file keeps the
// old one's permissions. On any fault the old file is unchanged and no
// temporary is left.
[[nodiscard]] WriteFault WriteFileSafely(const std::string& path, const std::function<bool(QIODevice&)>& write);
