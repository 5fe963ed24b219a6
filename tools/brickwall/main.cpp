// Draws a face-on red brick wall, lit from above, and writes it as a PNG that
// holds only the IHDR, IDAT and IEND chunks. Same output on every run.
// All sizes are in wall units, the pixels of the 1x picture; at SCALE each wall
// unit spans SCALE device pixels, so the same wall comes out SCALE times as sharp.
// The 1x picture, drawn at every start, is stored uncompressed so the program
// reads the part that shows without decoding (widgets/stored_png.h); the 2x
// one, drawn only on dense screens, is deflated as Qt writes it.

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int kWidth = 780; // wall units
constexpr int kHeight = 350;
constexpr int kTopJoint = 3; // the frame cuts through a bed joint at the top
constexpr int kBedJoint = 4;
constexpr int kFaceHeight = 34;
constexpr int kPitch = kFaceHeight + kBedJoint; // 3 + 9 * 38 + a 5 px strip of a tenth course
constexpr int kHeadJoint = 3;
constexpr int kBrickPitch = 133; // face length plus head joint
constexpr int kFaceLength = kBrickPitch - kHeadJoint;
constexpr int kFirstShift = -47; // where the top course's first brick starts
constexpr int kStagger = 36;     // odd courses sit this far right of even ones
constexpr double kTargetMean[3] = {149.0, 89.0, 77.0};

std::uint64_t splitmix(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// A uniform number in [0, 1) fixed by up to three integers and a stream number.
double hash01(std::int64_t a, std::int64_t b, std::int64_t c, std::uint64_t stream)
{
    std::uint64_t h = splitmix(stream);
    h = splitmix(h ^ static_cast<std::uint64_t>(a));
    h = splitmix(h ^ static_cast<std::uint64_t>(b));
    h = splitmix(h ^ static_cast<std::uint64_t>(c));
    return static_cast<double>(h >> 11) * 0x1.0p-53;
}

// Roughly normal, mean 0, standard deviation 0.5.
double grain(std::int64_t x, std::int64_t y, std::uint64_t stream)
{
    return hash01(x, y, 0, stream) + hash01(x, y, 1, stream) + hash01(x, y, 2, stream) - 1.5;
}

// Smooth value noise in [-1, 1] with features about `scale` pixels across.
double noise(double x, double y, double scale, std::uint64_t stream)
{
    const double fx = x / scale, fy = y / scale;
    const double ix = std::floor(fx), iy = std::floor(fy);
    const double tx = fx - ix, ty = fy - iy;
    const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const auto at = [&](int dx, int dy) {
        return hash01(static_cast<std::int64_t>(ix) + dx, static_cast<std::int64_t>(iy) + dy, 0,
                      stream);
    };
    const double top = at(0, 0) + (at(1, 0) - at(0, 0)) * sx;
    const double bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * sx;
    return 2 * (top + (bottom - top) * sy) - 1;
}

struct Brick {
    int course = 0;
    int index = 0;
    double coverage = 0; // 0 mortar .. 1 brick face, soft at the edge
    double depth = 0;    // distance inside the face, in pixels
};

int courseShift(int course)
{
    return kFirstShift + (course % 2 ? kStagger : 0);
}

// Noise streams of one brick; they stay clear of the picture-wide ones below 1024.
std::uint64_t brickStream(int course, int index, int k)
{
    return (static_cast<std::uint64_t>(course * 64 + index + 4096) << 4)
           | static_cast<std::uint64_t>(k);
}

// The brick face nearest to the wall point (px, py), with chipped, slightly
// wavy arrises; the edge is softened over one device pixel.
Brick brickAt(double px, double py, int scale)
{
    Brick best;
    const int c0 = static_cast<int>(std::floor(py / kPitch));
    for (int course = c0 - 1; course <= c0; ++course) {
        const int shift = courseShift(course);
        const int b0 = static_cast<int>(std::floor((px - shift) / kBrickPitch));
        for (int index = b0 - 1; index <= b0 + 1; ++index) {
            // Wobble the sample point so the joint edges are not ruler-straight.
            const double qx = px + 0.9 * noise(px, py, 5, brickStream(course, index, 0));
            const double qy = py + 0.9 * noise(px, py, 5, brickStream(course, index, 1));
            const double left = shift + index * kBrickPitch + 0.6 * hash01(course, index, 0, 1);
            const double right = shift + index * kBrickPitch + kFaceLength
                                 - 0.6 * hash01(course, index, 1, 1);
            const double top = kTopJoint + course * kPitch + 0.5 * hash01(course, index, 2, 1);
            const double bottom = top + kFaceHeight - 0.5 * hash01(course, index, 3, 1);
            // Signed distance inside a rectangle with rounded corners.
            const double r = 2.0;
            const double hx = (right - left) / 2 - r, hy = (bottom - top) / 2 - r;
            const double dx = std::abs(qx - (left + right) / 2) - hx;
            const double dy = std::abs(qy - (top + bottom) / 2) - hy;
            const double ox = std::max(dx, 0.0), oy = std::max(dy, 0.0);
            const double outside = std::sqrt(ox * ox + oy * oy) + std::min(std::max(dx, dy), 0.0)
                                   - r;
            // Now and then a corner of the arris has been knocked off.
            const double chip = std::max(noise(qx, qy, 3, brickStream(course, index, 2)) - 0.55,
                                         0.0)
                                * 4;
            const double depth = -outside - chip;
            const double coverage = std::clamp(depth * scale + 0.5, 0.0, 1.0);
            if (coverage > best.coverage || (best.coverage == 0 && depth > best.depth))
                best = {course, index, coverage, depth};
        }
    }
    return best;
}

struct Rgb {
    double r, g, b;
};

// One device pixel: its index for grain, which stays a pixel fine at any scale,
// and where it lies on the wall.
struct Pixel {
    int x, y;
    int scale;
    double cx, cy; // centre, in wall units
    double tx, ty; // where textures are read: half a wall unit up-left, at the 1x pixel corner

    Pixel(int x, int y, int scale)
        : x(x), y(y), scale(scale), cx((x + 0.5) / scale), cy((y + 0.5) / scale), tx(cx - 0.5),
          ty(cy - 0.5)
    {
    }
};

Rgb brickColour(const Brick& brick, const Pixel& p)
{
    const double x = p.tx, y = p.ty;
    const auto h = [&](int k) { return hash01(brick.course, brick.index, k, 7); };
    // Each brick is fired a little differently; a few come out dark.
    double light = 0.88 + 0.24 * h(0);
    const double warm = 10 * (h(2) - 0.5);
    Rgb c{163 + warm, 86 + 0.4 * warm, 72};
    if (h(1) < 0.12)
        c = {c.r * 0.74, c.g * 0.80, c.b * 0.74};
    // One end of a brick often sat nearer the flame in the kiln.
    const double along = (p.cx - courseShift(brick.course) - brick.index * kBrickPitch)
                         / kFaceLength;
    light *= 1 + 0.16 * (h(3) - 0.5) * (along - 0.5);
    light *= 1 + 0.07 * noise(x, y, 22, brickStream(brick.course, brick.index, 3))
             + 0.05 * noise(x, y, 6, brickStream(brick.course, brick.index, 4))
             + 0.03 * noise(x, y, 2.2, 500);
    // Small pits and pocks in the fired surface.
    const double pit = noise(x, y, 2.5, 600);
    if (pit > 0.72)
        light *= 1 - 0.9 * (pit - 0.72);
    // Worn arrises read darker; the top arris catches the light.
    if (brick.depth < 3)
        light *= 0.86 + 0.14 * std::max(brick.depth, 0.0) / 3;
    const double fromTop = p.cy - (kTopJoint + brick.course * kPitch);
    if (fromTop < 3 && brick.depth >= 1)
        light *= 1.06;
    else if (fromTop > kFaceHeight - 4)
        light *= 0.95;
    c = {c.r * light, c.g * light, c.b * light};
    const double g = 14 * grain(p.x, p.y, 700);
    return {c.r + g + 3 * grain(p.x, p.y, 701), c.g + g + 3 * grain(p.x, p.y, 702),
            c.b + g + 3 * grain(p.x, p.y, 703)};
}

Rgb mortarColour(const Pixel& p)
{
    // Recessed joints: the brick above throws a thin shadow onto them.
    const Brick above = brickAt(p.cx - 0.6, p.cy - 1.8, p.scale);
    double light = 1 - 0.30 * above.coverage;
    light *= 1 + 0.05 * noise(p.tx, p.ty, 9, 800) + 0.05 * noise(p.tx, p.ty, 1.7, 801);
    const double g = 12 * grain(p.x, p.y, 802);
    const double speck = hash01(p.x, p.y, 0, 803) < 0.03 ? -40 : 0;
    return {184 * light + g + speck, 180 * light + g + speck, 172 * light + g + speck};
}

// Keeps the header, image data and end chunks; drops the rest (pHYs, gAMA, text).
QByteArray criticalChunksOnly(const QByteArray& png)
{
    QByteArray out = png.left(8);
    for (qsizetype at = 8; at + 12 <= png.size();) {
        const auto* p = reinterpret_cast<const unsigned char*>(png.constData() + at);
        const qsizetype length = (qsizetype(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
        const QByteArray type = png.mid(at + 4, 4);
        if (type == "IHDR" || type == "IDAT" || type == "IEND")
            out += png.mid(at, length + 12);
        at += length + 12;
    }
    return out;
}

void appendBigEndian32(QByteArray& out, quint32 v)
{
    out += char(v >> 24);
    out += char(v >> 16);
    out += char(v >> 8);
    out += char(v);
}

void appendChunk(QByteArray& out, const char* type, const QByteArray& data)
{
    appendBigEndian32(out, quint32(data.size()));
    const qsizetype at = out.size();
    out += QByteArray(type, 4) + data;
    const auto* typed = reinterpret_cast<const Bytef*>(out.constData() + at);
    appendBigEndian32(out, quint32(crc32(0, typed, uInt(out.size() - at))));
}

// An opaque RGBA PNG whose one IDAT holds each row, with filter type 0, as its
// own stored deflate block: the layout widgets::storedPngPart reads.
QByteArray storedPng(const QImage& image)
{
    const int width = image.width(), height = image.height();
    QByteArray header;
    appendBigEndian32(header, quint32(width));
    appendBigEndian32(header, quint32(height));
    header += QByteArray("\x08\x06\x00\x00\x00",
                         5); // 8 bits, RGBA, deflate, filters, not interlaced

    const quint16 length = quint16(1 + 4 * width);
    QByteArray raw;                   // the filtered rows, for the Adler-32 check
    QByteArray stream("\x78\x01", 2); // deflate, 32 KiB window, no dictionary
    for (int y = 0; y < height; ++y) {
        QByteArray row(1, '\0');
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            row += char(qRed(line[x]));
            row += char(qGreen(line[x]));
            row += char(qBlue(line[x]));
            row += char(qAlpha(line[x]));
        }
        stream += char(y == height - 1 ? 1 : 0); // BFINAL on the last row, BTYPE 00: stored
        stream += char(length & 0xff);
        stream += char(length >> 8);
        stream += char(~length & 0xff);
        stream += char((~length >> 8) & 0xff);
        stream += row;
        raw += row;
    }
    appendBigEndian32(stream, quint32(adler32(1, reinterpret_cast<const Bytef*>(raw.constData()),
                                              uInt(raw.size()))));

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", stream);
    appendChunk(png, "IEND", {});
    return png;
}

} // namespace

int main(int argc, char** argv)
{
    const QByteArray scaleArg = argc == 3 ? QByteArray(argv[2]) : QByteArray("1");
    if ((argc != 2 && argc != 3) || (scaleArg != "1" && scaleArg != "2")) {
        std::fprintf(stderr, "usage: brickwall OUTPUT.png [SCALE]   (SCALE 1 or 2, default 1)\n");
        return 2;
    }
    const int scale = scaleArg.toInt();
    const int width = kWidth * scale, height = kHeight * scale;

    std::vector<Rgb> pixels(std::size_t(width) * height);
    double sum[3] = {0, 0, 0};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Pixel p(x, y, scale);
            const Brick brick = brickAt(p.cx, p.cy, scale);
            const Rgb m = mortarColour(p);
            const Rgb b = brick.coverage > 0 ? brickColour(brick, p) : m;
            const double t = brick.coverage;
            // Light falls off a little away from the upper left, as under a lens.
            const double u = (p.tx - 0.4 * kWidth) / kWidth, v = (p.ty - 0.35 * kHeight) / kWidth;
            const double lens = 1 - 0.25 * (u * u + v * v);
            Rgb& c = pixels[std::size_t(y) * width + x];
            c = {lens * (m.r + (b.r - m.r) * t), lens * (m.g + (b.g - m.g) * t),
                 lens * (m.b + (b.b - m.b) * t)};
            sum[0] += c.r;
            sum[1] += c.g;
            sum[2] += c.b;
        }
    }

    // Nudge the whole picture so its mean colour lands on the target.
    double shift[3];
    for (int k = 0; k < 3; ++k)
        shift[k] = kTargetMean[k] - sum[k] / pixels.size();
    const auto level = [](double v) {
        return std::clamp(static_cast<int>(std::lround(v)), 0, 255);
    };

    QImage image(width, height, QImage::Format_ARGB32);
    long long total[3] = {0, 0, 0};
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const Rgb& c = pixels[std::size_t(y) * width + x];
            const int r = level(c.r + shift[0]), g = level(c.g + shift[1]),
                      b = level(c.b + shift[2]);
            line[x] = qRgba(r, g, b, 255);
            total[0] += r;
            total[1] += g;
            total[2] += b;
        }
    }

    QByteArray encoded;
    if (scale == 1) {
        encoded = storedPng(image);
    } else {
        QBuffer buffer(&encoded);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG")) {
            std::fprintf(stderr, "brickwall: PNG encoding failed\n");
            return 1;
        }
        encoded = criticalChunksOnly(encoded);
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(encoded) < 0) {
        std::fprintf(stderr, "brickwall: cannot write %s\n", argv[1]);
        return 1;
    }
    const double n = static_cast<double>(pixels.size());
    std::printf("%s: %dx%d, mean colour %.1f %.1f %.1f (shifted by %.1f %.1f %.1f)\n", argv[1],
                width, height, total[0] / n, total[1] / n, total[2] / n, shift[0], shift[1],
                shift[2]);
    return 0;
}
