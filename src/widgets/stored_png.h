#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QRect>

namespace widgets {

// The part of a PNG that lies in `clip` (in the picture's pixels), for a PNG
// laid out as tools/brickwall writes its 1x picture: 8-bit RGBA, not
// interlaced, one IDAT whose zlib stream holds each row as its own stored
// (uncompressed) block, every row with filter type 0. Such a file needs no
// decoding: the part's rows are copied as they are, and the rows outside it are
// never read. The image's offset() is where the part starts in the picture.
// Null for any other PNG, or when the clip misses the picture. When the bytes lie in the
// program's read-only data (a resource compiled in), the pages read are given back to the
// system as the copy goes on; they are read from the file again should they be touched.
QImage storedPngPart(QByteArrayView png, QRect clip);

} // namespace widgets
