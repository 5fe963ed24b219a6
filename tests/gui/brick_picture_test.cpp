// The brick-wall pictures compiled into the schematic library: the 1x one and
// the one drawn at twice the resolution for high-density screens.

#include "widgets/stored_png.h"

#include <QFile>
#include <QImage>
#include <QList>
#include <QResource>
#include <QtTest>

#include <algorithm>
#include <array>

namespace {

const QString kPicture = QStringLiteral(":/schematic/assets/brick-wall.png");
const QString kSharpPicture = QStringLiteral(":/schematic/assets/brick-wall@2x.png");

QByteArray resource(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

quint32 bigEndian32(const QByteArray& bytes, qsizetype at)
{
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData() + at);
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

// Mean absolute difference per channel between two pictures of the same size.
std::array<double, 3> meanDifference(const QImage& first, const QImage& second)
{
    const QImage a = first.convertToFormat(QImage::Format_RGB32),
                 b = second.convertToFormat(QImage::Format_RGB32);
    std::array<double, 3> sum{};
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            sum[0] += qAbs(qRed(p[x]) - qRed(q[x]));
            sum[1] += qAbs(qGreen(p[x]) - qGreen(q[x]));
            sum[2] += qAbs(qBlue(p[x]) - qBlue(q[x]));
        }
    }
    for (double& channel : sum)
        channel /= double(a.width()) * a.height();
    return sum;
}

struct Band {
    int first;
    int last;
};

} // namespace

class BrickPictureTest : public QObject {
    Q_OBJECT

private slots:
    void fileHoldsOnlyHeaderDataAndEndChunks_data() { pictureRows(); }
    void fileHoldsOnlyHeaderDataAndEndChunks()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        const QByteArray bytes = resource(path);
        QVERIFY2(!bytes.isEmpty(), "the picture is not among the compiled-in resources");
        QCOMPARE(bytes.left(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
        QStringList types;
        QByteArray header;
        qsizetype at = 8;
        while (at + 12 <= bytes.size()) {
            const qsizetype length = bigEndian32(bytes, at);
            QVERIFY2(at + 12 + length <= bytes.size(), "a chunk runs past the end of the file");
            const QByteArray type = bytes.mid(at + 4, 4);
            if (type == "IHDR")
                header = bytes.mid(at + 8, length);
            // Runs of image data collapse to one entry: any number of them is fine.
            if (type != "IDAT" || types.isEmpty() || types.last() != "IDAT")
                types << QString::fromLatin1(type);
            at += 12 + length;
        }
        QCOMPARE(at, bytes.size());
        QCOMPARE(types, QStringList({"IHDR", "IDAT", "IEND"}));

        QCOMPARE(header.size(), 13);
        QCOMPARE(bigEndian32(header, 0), quint32(size.width()));
        QCOMPARE(bigEndian32(header, 4), quint32(size.height()));
        QCOMPARE(int(header[8]), 8);  // bits per channel
        QCOMPARE(int(header[9]), 6);  // RGBA
        QCOMPARE(int(header[12]), 0); // not interlaced
    }

    void decodesOpaqueWithBrickRedMean_data() { pictureRows(); }
    void decodesOpaqueWithBrickRedMean()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        const QImage image(path);
        QCOMPARE(image.size(), size);
        const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
        qint64 sum[3] = {0, 0, 0};
        int translucent = 0;
        for (int y = 0; y < rgba.height(); ++y) {
            const uchar* p = rgba.constScanLine(y);
            for (int x = 0; x < rgba.width(); ++x, p += 4) {
                sum[0] += p[0];
                sum[1] += p[1];
                sum[2] += p[2];
                translucent += p[3] != 255;
            }
        }
        QCOMPARE(translucent, 0);
        const double count = double(size.width()) * size.height();
        const double target[3] = {149, 89, 77};
        for (int k = 0; k < 3; ++k) {
            const double mean = sum[k] / count;
            QVERIFY2(qAbs(mean - target[k]) <= 10,
                     qPrintable(QString("channel %1 averages %2, want %3 +- 10")
                                    .arg(k)
                                    .arg(mean)
                                    .arg(target[k])));
        }
    }

    // Bed joints are the light rows: one at the top, then one after each of
    // nine whole courses, leaving a thin strip of a tenth course at the bottom.
    void bedJointsRepeatEveryCourse_data() { pictureRows(); }
    void bedJointsRepeatEveryCourse()
    {
        QFETCH(QString, path);
        QFETCH(int, pitch);
        QFETCH(int, scale);
        const QImage image(path);
        QVERIFY(!image.isNull());
        QList<double> rowLight;
        for (int y = 0; y < image.height(); ++y) {
            double sum = 0;
            for (int x = 0; x < image.width(); ++x)
                sum += qGray(image.pixel(x, y));
            rowLight << sum / image.width();
        }
        const auto [darkest, lightest] = std::minmax_element(rowLight.cbegin(), rowLight.cend());
        QVERIFY2(*lightest - *darkest > 40, "no mortar rows stand out from the brick rows");
        const double threshold = (*darkest + *lightest) / 2;

        QList<Band> joints;
        for (int y = 0; y < rowLight.size(); ++y) {
            if (rowLight[y] <= threshold)
                continue;
            if (!joints.isEmpty() && joints.last().last == y - 1)
                joints.last().last = y;
            else
                joints << Band{y, y};
        }

        QCOMPARE(joints.size(), 10);
        // The frame cuts through the top joint; at 2x its first row lies in the
        // shadow of the cropped brick above, so allow one 1x pixel.
        QVERIFY2(joints.first().first < scale,
                 qPrintable(QString("the top joint starts at row %1").arg(joints.first().first)));
        for (int i = 0; i < joints.size(); ++i) {
            const int width = joints[i].last - joints[i].first + 1;
            QVERIFY2(width >= 2 * scale && width <= 5 * scale,
                     qPrintable(QString("joint %1 is %2 rows thick").arg(i).arg(width)));
            if (i > 0) {
                // Measured between lower edges: the frame crops the top joint.
                const int measured = joints[i].last - joints[i - 1].last;
                QVERIFY2(qAbs(measured - pitch) <= scale,
                         qPrintable(QString("course %1 is %2 rows from joint to joint")
                                        .arg(i)
                                        .arg(measured)));
            }
        }
        const int strip = image.height() - 1 - joints.last().last;
        QVERIFY2(strip >= 3 * scale && strip <= 8 * scale,
                 qPrintable(QString("the bottom strip is %1 rows").arg(strip)));
    }

    // Shown at half size the sharp picture must be the same wall: same bricks,
    // tints, joints and shading. Grain is drawn independently in each, which by
    // itself gives a mean difference of about 6.4 per channel (measured 6.42);
    // sharp pictures with the joint wobble or the joint shadow drawn at half
    // size reach 7.1 and 7.5, one moved down by a 1x pixel 11.7, a mirrored wall 20.
    void sharpPictureHalvedMatchesThePicture()
    {
        const QImage picture(kPicture);
        const QImage sharp(kSharpPicture);
        QVERIFY(!picture.isNull() && !sharp.isNull());
        const QImage halved = sharp.scaled(picture.size(), Qt::IgnoreAspectRatio,
                                           Qt::SmoothTransformation);
        QCOMPARE(halved.size(), picture.size());
        const auto difference = meanDifference(picture, halved);
        for (int k = 0; k < 3; ++k)
            QVERIFY2(difference[k] < 7.0,
                     qPrintable(QString("channel %1 differs by %2 on average, want below 7")
                                    .arg(k)
                                    .arg(difference[k])));
    }

    // The sharp picture must be drawn at device resolution, not enlarged from
    // the 1x one: its grain makes neighbouring pixels differ by 8.6 on average,
    // while the 1x picture enlarged by any common filter stays at or below 4.6.
    void sharpPictureHasDetailAtDeviceResolution()
    {
        const QImage sharp(kSharpPicture);
        QVERIFY(!sharp.isNull());
        const QSize overlap(sharp.width() - 1, sharp.height());
        const auto difference = meanDifference(sharp.copy(QRect({0, 0}, overlap)),
                                               sharp.copy(QRect({1, 0}, overlap)));
        for (int k = 0; k < 3; ++k)
            QVERIFY2(difference[k] > 6.5,
                     qPrintable(
                         QString("in channel %1 neighbours differ by %2 on average, want over 6.5")
                             .arg(k)
                             .arg(difference[k])));
    }

    // The 1x picture is read without decoding: any part of it must be exactly
    // what Qt's decoder gives for the same rectangle.
    void partReadAsStoredMatchesTheDecodedPicture_data()
    {
        QTest::addColumn<QRect>("clip");
        QTest::addColumn<QRect>("part"); // the clip within the picture
        QTest::newRow("the part canvas C1 shows") << QRect(0, 0, 199, 300) << QRect(0, 0, 199, 300);
        QTest::newRow("inside, off the origin") << QRect(101, 37, 50, 20) << QRect(101, 37, 50, 20);
        QTest::newRow("over the top-left corner") << QRect(-3, -2, 10, 10) << QRect(0, 0, 7, 8);
        QTest::newRow("over the last row and column")
            << QRect(700, 340, 200, 50) << QRect(700, 340, 80, 10);
        QTest::newRow("the whole picture") << QRect(0, 0, 780, 350) << QRect(0, 0, 780, 350);
    }
    void partReadAsStoredMatchesTheDecodedPicture()
    {
        QFETCH(QRect, clip);
        QFETCH(QRect, part);
        const QByteArray bytes = resource(kPicture);
        const QImage read = widgets::storedPngPart(bytes, clip);
        QVERIFY2(!read.isNull(), "the 1x picture is not stored as the start-up reads it");
        QCOMPARE(read.offset(), part.topLeft());
        QCOMPARE(read.convertToFormat(QImage::Format_ARGB32),
                 QImage(kPicture).convertToFormat(QImage::Format_ARGB32).copy(part));
    }

    // Anything not laid out so is left to Qt's decoder, never drawn as garbage.
    void otherPicturesAreNotReadAsStored_data()
    {
        QTest::addColumn<QByteArray>("png");
        QTest::addColumn<QRect>("clip");
        QByteArray filtered = resource(kPicture);
        const qsizetype rowStart = 8 + 25 + 8
                                   + 2; // signature, IHDR, IDAT's length and type, zlib header
        filtered[rowStart + 5 * (5 + 1 + 780 * 4) + 5] = 1; // row 5 filtered with Sub
        QTest::newRow("the deflated 2x picture")
            << resource(kSharpPicture) << QRect(0, 0, 398, 600);
        QTest::newRow("a row with a filter") << filtered << QRect(0, 0, 199, 300);
        QTest::newRow("a clip that misses the picture")
            << resource(kPicture) << QRect(780, 0, 10, 10);
    }
    void otherPicturesAreNotReadAsStored()
    {
        QFETCH(QByteArray, png);
        QFETCH(QRect, clip);
        QVERIFY(widgets::storedPngPart(png, clip).isNull());
    }

    // Read out of the program itself, the picture's pages are given back as they are copied:
    // a second read, from the pages read in again, gives the same part, and the bytes are
    // still the file's. A copy of the picture elsewhere in memory is never touched.
    void pagesGivenBackKeepEveryByte()
    {
        const QByteArray file = resource(kPicture);
        const QResource compiled(kPicture);
        QCOMPARE(compiled.compressionAlgorithm(), QResource::NoCompression);
        const QByteArrayView mapped(compiled.data(), compiled.size());
        const QRect shown(0, 0, 199, 300);
        const QImage first = widgets::storedPngPart(mapped, shown);
        QVERIFY(!first.isNull());
        QCOMPARE(widgets::storedPngPart(mapped, shown), first);
        QVERIFY(mapped == QByteArrayView(file));

        QByteArray copy(file.constData(), file.size()); // a buffer of its own, on the heap
        QCOMPARE(widgets::storedPngPart(copy, QRect(0, 0, 780, 350)).copy(shown), first);
        QVERIFY2(copy == file, "a copy of the picture on the heap was changed by reading it");
    }

private:
    static void pictureRows()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("pitch"); // rows from one bed joint to the next
        QTest::addColumn<int>(
            "scale"); // device pixels per 1x pixel; joint and strip bounds grow with it
        QTest::newRow("1x") << kPicture << QSize(780, 350) << 38 << 1;
        QTest::newRow("2x") << kSharpPicture << QSize(1560, 700) << 76 << 2;
    }
};

QTEST_GUILESS_MAIN(BrickPictureTest)
#include "brick_picture_test.moc"
