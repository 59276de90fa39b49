#pragma once
// The demo company of examples/demo for the print run's tests, and the two
// carry-forward records its export file holds in them.

#include "platform/core/AnsiText.h"
#include "platform/core/TextLineSplitter.h"
#include "support/CarryForwardRecords.h"
#include "support/FormDriver.h"

#include <filesystem>
#include <memory>
#include <string>

// The compiler is given the header's full path, so the demo company is found
// beside the sources wherever the build folder is.
inline std::string DemoMasterFile()
{
    const auto root = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    return (root / "examples" / "demo" / "STAMMD").string();
}

// The demo company of examples/demo, started as the host starts it, in a fresh
// folder: billing month 0312, so the export file is BNW-212.
struct DemoCompany {
    TempDir Dir;
    std::unique_ptr<FormDriver> Run;

    DemoCompany()
    {
        Dir.Write("STAMMD", ReadFileBytes(DemoMasterFile()));
        Run = std::make_unique<FormDriver>(
            QStringList{QString::fromStdString(Dir.File("STAMMD")), QString::fromStdString(LaunchToken())});
    }
    TForm1& Form() { return *Run->Form; }
};

inline const std::string kCompany30 = Ansi("Bäckerei Müller & Söhne KG    ");

// AOK-BY (01): -120.30 on line 1 (slot 1), 80.10 on line 5 (slot 5), 12.00 on
// line 8 (slot 7), the balance -28.20 on line 17 (slot 23).
inline std::string AokRecord()
{
    AmountSlots slots;
    slots.fill(ZeroField);
    slots[0] = "-00000012030";
    slots[4] = "+00000008010";
    slots[6] = "+00000001200";
    slots[22] = "-00000002820";
    return LongRecord("01", "47110815", "87880235", slots, ZeroField, kCompany30);
}

// BKK-SW (03): 1200.30 on line 1, 95.50 on line 10 (slot 4), 14.20 on line 11
// (slot 11), the balance 1310.00 on line 17.
inline std::string BkkRecord()
{
    AmountSlots slots;
    slots.fill(ZeroField);
    slots[0] = "+00000120030";
    slots[3] = "+00000009550";
    slots[10] = "+00000001420";
    slots[22] = "+00000131000";
    return LongRecord("03", "47110815", "67572537", slots, ZeroField, kCompany30);
}

inline std::string FileOf(const TextLines& lines)
{
    return JoinTextLines(lines);
}
