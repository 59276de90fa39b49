#include "platform/core/BlockRead.h"

#include <QFileInfo>
#include <memory>

namespace {

// Large enough that the system calls cost nothing beside the scan, small
// enough to stay in the processor's cache.
constexpr qint64 kBlockBytes = 128 * 1024;

// Aligned to a page: the system copies the file's cached pages into a buffer
// that starts off a cache line several times slower (on the AMD processors
// measured, reading a cached file of 139 MB took 90 ms instead of 16), and a
// buffer of this size straight from malloc starts 16 bytes into a page.
struct alignas(4096) ReadBuffer {
    char Bytes[kBlockBytes];
};

} // namespace

bool OpenRegularFile(QFile& file)
{
    return QFileInfo(file).isFile() && file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool ReadBlocks(QFile& file, const std::function<bool(std::string_view)>& block)
{
    const auto buffer = std::make_unique<ReadBuffer>();
    for (;;) {
        // A short read is no end of file: fill the block while bytes come.
        qint64 filled = 0;
        while (filled < kBlockBytes) {
            const qint64 got = file.read(buffer->Bytes + filled, kBlockBytes - filled);
            if (got < 0)
                return false;
            if (got == 0)
                break;
            filled += got;
        }
        if (filled > 0 && !block(std::string_view(buffer->Bytes, static_cast<std::size_t>(filled))))
            return true;
        if (filled < kBlockBytes)
            return true;
    }
}
