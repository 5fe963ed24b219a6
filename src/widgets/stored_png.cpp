#include "widgets/stored_png.h"

#include <cstdint>
#include <cstring>

#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

namespace widgets {

namespace {

constexpr qsizetype signatureSize = 8;
constexpr qsizetype chunkFraming = 12; // length, type and CRC, bytes
constexpr qsizetype headerData = 13;   // IHDR's data, bytes
constexpr qsizetype blockHeader = 5;   // a stored block: its BFINAL/BTYPE byte, LEN and NLEN
constexpr qsizetype maxStoredBlock = 0xffff;

quint32 bigEndian32(const uchar* p)
{
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

quint16 littleEndian16(const uchar* p)
{
    return quint16(p[0] | (p[1] << 8));
}

// Whether the bytes lie in a read-only segment of the program or of a library loaded: pages
// read from its file and never written, which can be given back and are read again if touched.
bool inReadOnlySegment(const uchar* from, const uchar* to)
{
    struct Range {
        std::uintptr_t from, to;
        bool found;
    } range{reinterpret_cast<std::uintptr_t>(from), reinterpret_cast<std::uintptr_t>(to), false};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto* r = static_cast<Range*>(data);
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& segment = info->dlpi_phdr[i];
                if (segment.p_type != PT_LOAD || (segment.p_flags & PF_W) != 0)
                    continue;
                const std::uintptr_t start = info->dlpi_addr + segment.p_vaddr;
                if (r->from >= start && r->to <= start + segment.p_filesz) {
                    r->found = true;
                    return 1;
                }
            }
            return 0;
        },
        &range);
    return range.found;
}

// Gives back the whole pages between `from` and `to`, which lie in a read-only segment: the
// program's resident memory no longer counts what has been copied out of them.
void givePagesBack(const uchar* from, const uchar* to)
{
    static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(from) + page - 1) & ~(page - 1);
    const std::uintptr_t last = reinterpret_cast<std::uintptr_t>(to) & ~(page - 1);
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}

} // namespace

QImage storedPngPart(QByteArrayView png, QRect clip)
{
    const auto* bytes = reinterpret_cast<const uchar*>(png.data());
    constexpr qsizetype headerEnd = signatureSize + chunkFraming + headerData;
    constexpr qsizetype idatData = headerEnd + 8;
    if (png.size() < idatData + 2 + 4 + 4 + chunkFraming
        || std::memcmp(bytes, "\x89PNG\r\n\x1a\n", signatureSize) != 0
        || bigEndian32(bytes + 8) != headerData || std::memcmp(bytes + 12, "IHDR", 4) != 0)
        return {};
    const uchar* header = bytes + 16;
    const quint32 width = bigEndian32(header), height = bigEndian32(header + 4);
    // 8 bits a channel, RGBA, deflate, the standard filters, not interlaced.
    if (header[8] != 8 || header[9] != 6 || header[10] != 0 || header[11] != 0 || header[12] != 0
        || width == 0 || height == 0 || 1 + 4 * qsizetype(width) > maxStoredBlock)
        return {};
    const qsizetype rowBytes = 4 * qsizetype(width);
    const qsizetype stride = blockHeader + 1 + rowBytes;
    const qsizetype idatLength = 2 + qsizetype(height) * stride + 4; // zlib header, rows, Adler-32
    if (bigEndian32(bytes + headerEnd) != quint32(idatLength)
        || std::memcmp(bytes + headerEnd + 4, "IDAT", 4) != 0
        || png.size() != idatData + idatLength + 4 + chunkFraming)
        return {};
    const uchar* end = bytes + idatData + idatLength + 4;
    if (bigEndian32(end) != 0 || std::memcmp(end + 4, "IEND", 4) != 0)
        return {};
    // Deflate with no preset dictionary, and a valid header check.
    const uchar cmf = bytes[idatData], flg = bytes[idatData + 1];
    if ((cmf & 0x0f) != 8 || (flg & 0x20) != 0 || ((cmf << 8) | flg) % 31 != 0)
        return {};

    const QRect part = clip.intersected(QRect(0, 0, int(width), int(height)));
    if (part.isEmpty())
        return {};
    QImage image(part.size(), QImage::Format_RGBA8888);
    if (image.isNull())
        return {};
    const uchar* rows = bytes + idatData + 2;
    // A picture compiled into the program is read from its file once: the pages copied out are
    // given back as the copy goes on, so that they never all count at once.
    const bool mapped = inReadOnlySegment(bytes, bytes + png.size());
    constexpr int rowsAPass = 16;
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const uchar* block = rows + y * stride;
        const bool last = quint32(y) == height - 1;
        const quint16 length = littleEndian16(block + 1);
        if (block[0] != (last ? 1 : 0) || length != 1 + rowBytes
            || littleEndian16(block + 3) != quint16(~length) || block[blockHeader] != 0)
            return {};
        std::memcpy(image.scanLine(y - part.top()),
                    block + blockHeader + 1 + 4 * qsizetype(part.left()),
                    4 * std::size_t(part.width()));
        if (mapped && (y - part.top()) % rowsAPass == rowsAPass - 1)
            givePagesBack(rows, block);
    }
    if (mapped)
        givePagesBack(rows, rows + (part.bottom() + 1) * stride);
    image.setOffset(part.topLeft());
    return image;
}

} // namespace widgets
