#pragma once
// The intermediate store: the store list of the window (one store line per
// fund list line, shown in Memo3) and its file BNWZW.TMP in the data folder,
// so that entering the funds can be interrupted and resumed.

#include "platform/TextFile.h"

#include <optional>
#include <string>

class TForm1;

inline constexpr const char* StoreFileName = "BNWZW.TMP";

std::string StoreFilePath(const TForm1& form);

// Fills the store list once: one line per fund list line, from the store file
// where it has one for the fund. A missing file is the first start and leaves
// every line empty. When the file is there but cannot be read whole, the
// store list is left alone and the result is the message to end start-up
// with: an unreadable file, or a NUL byte with lines after it, which reading
// would drop and the next save would then lose.
std::optional<std::string> LoadStoreFile(TForm1& form);

// The message for a store file that holds a NUL byte with text after it.
std::string StoreFileNulMessage(const std::string& path);

// Writes the store list whole to the store file. On failure a message names
// the file, the old file stays as it was, and the result is false.
bool SaveStoreFile(TForm1& form);

// Empties the 17 amount fields and Edit52; enabled state and colour stay.
void ClearAmountEdits(TForm1& form);

// Shows store line `index` in the amount fields and Edit52, or empties them
// when the line holds nothing.
void ShowStoredLine(TForm1& form, std::size_t index);
