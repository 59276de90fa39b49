#pragma once
// The intermediate store: the store list of the window (one store line per
// fund list line, shown in Memo3) and its file BNWZW.TMP in the data folder,
// so that entering the funds can be interrupted and resumed.

#include "entry/StoreLine.h"
#include "platform/core/TextLines.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <string>

inline constexpr const char* StoreFileName = "BNWZW.TMP";
// The store file as it was read, kept before a save drops lines of it.
inline constexpr const char* OldStoreFileName = "BNWZW.ALT";

// dataDir: the data folder, with its trailing separator (or empty).
std::string StoreFilePath(const std::string& dataDir);
std::string OldStoreFilePath(const std::string& dataDir);

// What a save must know of the store file as this start read it.
struct StoreFileState {
    // The file holds lines the store list did not take: the next save keeps
    // the file as it is before it replaces it.
    bool HoldsDroppedLines = false;
    // When this start read the file: the kept lines are marked with it.
    QDateTime ReadAt;
    // The store list as the store file holds it: as loaded at start (every
    // line empty without a file), then as last written. Lines of the file the
    // store list did not take are not among them: the save keeps them anyway.
    TextLines Saved;
};

// The store list holds lines that the store file does not: ending now would
// lose them. A line stored again with the text it had is no change.
bool HoldsUnsavedLines(const TextLines& storeList, const StoreFileState& state);

// What loading the store file found.
struct StoreFileLoad {
    // The message to end start-up with, the store list left alone: the file
    // is there but cannot be read whole (unreadable, or a NUL byte with lines
    // after it, which reading would drop and the next save would then lose).
    std::optional<QString> Refusal;
    // The notice on lines of the file that the store list does not take.
    std::optional<QString> Notice;
    // One line per fund list line; only without a refusal.
    TextLines StoreList;
    StoreFileState State;
};

// The store list for the fund list, once at start: one line per fund list
// line, from the store file where it has one for the fund. A missing file is
// the first start and leaves every line empty. The file is read in one pass
// of fixed-size blocks, so that memory does not grow with it. A UTF-8 byte
// order mark before the first line is no text. When lines of the file are not
// taken (no fund has their running number, or a later line of the same fund
// is), the next save keeps the file as it is first (State.HoldsDroppedLines).
StoreFileLoad LoadStoreFile(const std::string& dataDir, const TextLines& fundList);

// Writes the store list whole to the store file. When the file holds lines
// the store list does not, it is first added, as it is, to what BNWZW.ALT
// keeps from earlier starts, and a failure of that leaves both files as they
// are; once added, state.HoldsDroppedLines is cleared, so that a later save
// does not add the same lines again. On failure the old file stays as it
// was, and the result is the message that names the file; nothing when the
// store file was written (state.Saved is then the store list).
std::optional<QString> SaveStoreFile(const std::string& dataDir, const TextLines& storeList,
                                     StoreFileState& state);
