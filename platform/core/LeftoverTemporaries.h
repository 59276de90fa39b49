#pragma once
// The sweep at start of the temporaries an ended program left behind.

#include <functional>
#include <string>
#include <string_view>

// Removes, from the folder (a path with its trailing separator), the regular
// files that are temporaries (IsTemporaryFileOf) of a file for which isOwnFile
// holds, but not those that a record of a set still to be finished names
// (FinishInterruptedFileSet): they are what finishes it. Only a program that
// holds the folder may: another's write may be under way.
void RemoveLeftoverTemporaries(const std::string& folder,
                               const std::function<bool(std::string_view fileName)>& isOwnFile);
