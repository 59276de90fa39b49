#pragma once
// The company every benchmark works on: as many funds as the master data file
// has slots (50), each with a balanced set of amounts, in a fresh folder laid
// out as the host lays it out (the master data file STAMMD and the program's
// own files beside it).

#include "entry/IntermediateStore.h"
#include "entry/StoreLine.h"
#include "platform/core/TextFile.h"

#include <QTemporaryDir>
#include <string>
#include <vector>

inline constexpr int FundCount = 50;

// The three export files a transfer writes as a set for the company
// (billing month 03/2012), beside the store file (StoreFileName).
inline const std::vector<std::string> ExportFileNames = {"BNW-212", "BNS-212", "BNV-212"};

// What a clerk types for one fund: the amount for each field Enter visits, in
// that order, starting at Edit1 and ending with the balance in Edit16.
struct FundEntry {
    std::string RunningNumber; // "01" .. "50"
    std::string Betriebsnummer;
    std::vector<std::string> TypedAmounts;
};

// The 50 funds, in the order of the master data file.
const std::vector<FundEntry>& Funds();

// The amounts of a fund by contribution line, as the window holds them once typed.
AmountTexts StoredAmounts(const FundEntry& fund);

class Company {
public:
    Company();

    // The folder with a trailing "/", as the program's data folder.
    std::string DataDir() const;
    std::string MasterFile() const { return DataDir() + "STAMMD"; }
    std::string File(const std::string& name) const { return DataDir() + name; }

    // A store file holding a line for every fund, as after a complete entry.
    void WriteFullStoreFile() const;
    // A store file edited outside the program, of the given number of lines:
    // the 50 funds' lines again and again, each copy followed by a line of an
    // unknown running number, and every fund's line once more at the end, so
    // that the window shows the same store list as with the full store file.
    void WriteLongStoreFile(int lineCount) const;
    // A store file of the given number of lines, nearly all of one fund: the
    // first fund's line again and again, each replacing the one before, and
    // every fund's line once at the end, so that the window shows the same
    // store list as with the full store file.
    void WriteOneFundStoreFile(int lineCount) const;
    // No store file: the first start.
    void RemoveStoreFile() const;
    // The full store file with one more line of the first fund, of `length`
    // characters: damaged, it is set aside and the store list stays the same.
    void WriteStoreFileWithLongLine(std::size_t length) const;
    // The master data file with line `index` replaced by one of `length` characters.
    void WriteMasterDataWithLongLine(std::size_t index, std::size_t length) const;

private:
    QTemporaryDir dir_;
};
