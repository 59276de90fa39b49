#pragma once
// The intermediate store: the store list of the window (one store line per
// fund list line, shown in Memo3) and its file BNWZW.TMP in the data folder,
// so that entering the funds can be interrupted and resumed.

#include "entry/StoreLine.h"
#include "platform/core/TextLines.h"

#include <optional>
#include <string>

class TForm1;

inline constexpr const char* StoreFileName = "BNWZW.TMP";
// The store file as it was read, kept before a save drops lines of it.
inline constexpr const char* OldStoreFileName = "BNWZW.ALT";

std::string StoreFilePath(const TForm1& form);
std::string OldStoreFilePath(const TForm1& form);

// What loading the store file found besides the store list.
struct StoreFileLoad {
    // The message to end start-up with, the store list left alone: the file
    // is there but cannot be read whole (unreadable, or a NUL byte with lines
    // after it, which reading would drop and the next save would then lose).
    std::optional<std::string> Refusal;
    // The notice on lines of the file that the store list does not take.
    std::optional<std::string> Notice;
};

// Fills the store list once: one line per fund list line, from the store file
// where it has one for the fund. A missing file is the first start and leaves
// every line empty. The file is read in one pass of fixed-size blocks, so that
// memory does not grow with it. A UTF-8 byte order mark before the first line
// is no text. When lines of the file are not taken (no fund has their running
// number, or a later line of the same fund is), the next save keeps the file
// as it is first (form.StoreFileHoldsDroppedLines).
StoreFileLoad LoadStoreFile(TForm1& form);

// The message for a store file that holds a NUL byte with text after it.
std::string StoreFileNulMessage(const std::string& path);

// The notice that names the lines of the store file that are not taken.
std::string DroppedLinesNotice(const std::string& path, const std::string& oldPath, const PlacedStoreFile& placed);

// Writes the store list whole to the store file. When the file holds lines
// the store list does not, it is first added, as it is, to what BNWZW.ALT
// keeps from earlier starts, and a failure of that leaves both files as they
// are. On failure a message names the file, the old file stays as it was,
// and the result is false.
bool SaveStoreFile(TForm1& form);

// Empties the 17 amount fields and Edit52; enabled state and colour stay.
void ClearAmountEdits(TForm1& form);

// Shows store line `index` in the amount fields and Edit52, or empties them
// when the line holds nothing.
void ShowStoredLine(TForm1& form, std::size_t index);
