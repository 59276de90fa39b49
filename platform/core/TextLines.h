#pragma once
// The lines of a text file, each without its line end: the form in which the
// rules take the master data, the fund list, the store and the records. Kept
// apart from the file reading and writing so that the rules that only pass
// lines around do not take in the file machinery.

#include <string>
#include <vector>

using TextLines = std::vector<std::string>;
