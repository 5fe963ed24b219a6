// The brick-wall picture compiled into the schematic library.

#include <QFile>
#include <QImage>
#include <QList>
#include <QtTest>

#include <algorithm>

namespace {

const char* const kPicture = ":/schematic/assets/brick-wall.png";
constexpr int kWidth = 780;
constexpr int kHeight = 350;
constexpr int kCoursePitch = 38;

quint32 bigEndian32(const QByteArray& bytes, qsizetype at)
{
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData() + at);
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

struct Band {
    int first;
    int last;
};

} // namespace

class BrickPictureTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QFile file(kPicture);
        QVERIFY2(file.open(QIODevice::ReadOnly), "the picture is not among the compiled-in resources");
        bytes = file.readAll();
        QVERIFY(image.loadFromData(bytes, "PNG"));
    }

    void fileHoldsOnlyHeaderDataAndEndChunks()
    {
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
        QCOMPARE(bigEndian32(header, 0), quint32(kWidth));
        QCOMPARE(bigEndian32(header, 4), quint32(kHeight));
        QCOMPARE(int(header[8]), 8);   // bits per channel
        QCOMPARE(int(header[9]), 6);   // RGBA
        QCOMPARE(int(header[12]), 0);  // not interlaced
    }

    void decodesOpaqueWithBrickRedMean()
    {
        QCOMPARE(image.size(), QSize(kWidth, kHeight));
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
        const double count = double(kWidth) * kHeight;
        const double target[3] = {149, 89, 77};
        for (int k = 0; k < 3; ++k) {
            const double mean = sum[k] / count;
            QVERIFY2(qAbs(mean - target[k]) <= 10,
                     qPrintable(QString("channel %1 averages %2, want %3 +- 10").arg(k).arg(mean).arg(target[k])));
        }
    }

    // Bed joints are the light rows: one at the top, then one after each of
    // nine whole courses, leaving a thin strip of a tenth course at the bottom.
    void bedJointsRepeatEveryCourse()
    {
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
        QCOMPARE(joints.first().first, 0);
        for (int i = 0; i < joints.size(); ++i) {
            const int width = joints[i].last - joints[i].first + 1;
            QVERIFY2(width >= 2 && width <= 5, qPrintable(QString("joint %1 is %2 rows thick").arg(i).arg(width)));
            if (i > 0) {
                // Measured between lower edges: the frame crops the top joint.
                const int pitch = joints[i].last - joints[i - 1].last;
                QVERIFY2(qAbs(pitch - kCoursePitch) <= 1,
                         qPrintable(QString("course %1 is %2 rows from joint to joint").arg(i).arg(pitch)));
            }
        }
        const int strip = image.height() - 1 - joints.last().last;
        QVERIFY2(strip >= 3 && strip <= 8, qPrintable(QString("the bottom strip is %1 rows").arg(strip)));
    }

private:
    QByteArray bytes;
    QImage image;
};

QTEST_GUILESS_MAIN(BrickPictureTest)
#include "brick_picture_test.moc"
