// Loading a store file and splitting its lines: a file edited outside the
// program must never make the split read or write past a line, and the start's
// placing from the bytes must agree with placing the split lines.
#include "entry/StoreLine.h"
#include "platform/core/TextLineSplitter.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const TextLines fundList = {
        "01 / 87880235 / AOK AOK Bayern",
        "05 / 98000006 / MINIJOB Minijob-Zentrale",
        "07 / 87654321 / BKK-A Betriebskrankenkasse A",
        " / 11111111 / LEER ohne lfd. Nummer",
    };
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const TextLines fileLines = SplitTextLines(bytes);
    const TextLines storeList = PlaceStoreLines(fundList, fileLines);
    if (storeList.size() != fundList.size())
        std::abort();
    // Placing straight from the bytes gives the same lines (a byte order mark
    // aside), and so does any cut of the bytes into blocks, as the start reads
    // the file.
    const PlacedStoreFile placed = PlaceStoreFile(fundList, bytes);
    if (WithoutUtf8Bom(bytes) == bytes && placed.StoreList != storeList)
        std::abort();
    // A line too long to be a store line is never taken.
    for (const std::string& line : placed.StoreList) {
        if (line.size() > StoreLineMaxLength)
            std::abort();
    }
    for (std::size_t blockSize : {1, 2, 3, 7}) {
        StoreFilePlacer placer(fundList);
        TextLineSplitter splitter([&placer](std::string_view piece, bool lineEnds) { placer.Piece(piece, lineEnds); });
        const std::string_view text = WithoutUtf8Bom(bytes);
        for (std::size_t at = 0; at < text.size(); at += blockSize)
            splitter.Feed(text.substr(at, blockSize));
        splitter.Finish();
        const PlacedStoreFile inBlocks = std::move(placer).Result();
        if (inBlocks.StoreList != placed.StoreList || inBlocks.Dropped != placed.Dropped ||
            inBlocks.DroppedCount != placed.DroppedCount)
            std::abort();
    }
    for (const std::string& line : fileLines) {
        const SepPositions sepPos = FindSeparators(line);
        std::size_t total = 0;
        for (int k = 1; k < 32; ++k)
            total += StoreField(line, sepPos, k).size();
        if (total > line.size() || StoreRunningNumber(line).size() > 2)
            std::abort();
    }
    return 0;
}
