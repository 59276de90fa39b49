#pragma once
// The intermediate store: the store list of the window (one store line per
// fund list line, shown in Memo3) and its file BNWZW.TMP in the data folder,
// so that entering the funds can be interrupted and resumed.

#include "platform/TextFile.h"

#include <string>

class TForm1;

inline constexpr const char* StoreFileName = "BNWZW.TMP";

std::string StoreFilePath(const TForm1& form);

// Loads the store file into the store list. A missing file is the first start
// and leaves every line empty. False when the file is there but unreadable.
bool LoadStoreFile(TForm1& form);

// Writes the store list whole to the store file. On failure a message names
// the file, the old file stays as it was, and the result is false.
bool SaveStoreFile(TForm1& form);

// Empties the 17 amount fields and Edit52; enabled state and colour stay.
void ClearAmountEdits(TForm1& form);

// Shows store line `index` in the amount fields and Edit52, or empties them
// when the line holds nothing.
void ShowStoredLine(TForm1& form, std::size_t index);
