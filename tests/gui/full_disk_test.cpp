/*
 * Checks that every file the program saves on a nearly full disk is either complete or refused
 * with the old file untouched and a sentence saying why. initTestCase mounts the small disk and
 * skips the whole case if it cannot. It then builds a solved main window, a computed sweep and a
 * computed map, and stores one Writer per output in writers_ under the row names the data slots
 * use. wholeOrNotAtAll compares each write at each free size against a reference copy written to
 * roomy_. exportButtonSaysWhy drives the export buttons through their modal dialogs.
 * cleanupTestCase detaches the mount only if mounting succeeded.
 */
#include "window_fixture.h"

#include "report/case_report.h"
#include "sweep/map_panel.h"
#include "sweep/sweep_panel.h"
#include "sweep/sweep_window.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <sys/mount.h>
#include <sys/statvfs.h>

namespace {

// Writes what the program writes to a path: the sentence why not, or nothing.
using Writer = std::function<QString(const QString& path)>;

// Returns an empty array for a missing or unreadable file as well as for an empty one, so the
// checks cannot tell those apart.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only if the open, the complete write and the flush all succeed; a short write on a full
// disk makes write() return fewer bytes and so false.
bool put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

// Bytes an unprivileged writer may still use: available blocks times the fragment size, for
// example 100 blocks of 4096 bytes give 409600; -1 when statvfs fails.
qint64 freeBytes(const QString& folder)
{
    struct statvfs fs {};
    if (::statvfs(QFile::encodeName(folder).constData(), &fs) != 0)
        return -1;
    return static_cast<qint64>(fs.f_bavail) * static_cast<qint64>(fs.f_frsize);
}

// A report is whole when its end is there and points back at its table of objects: the
// same report made twice differs in its time stamps, and so in its size. Anything else is
// made the same each time.
bool sameDocument(const QByteArray& got, const QByteArray& want)
{
    // Output other than PDF must match byte for byte.
    if (!want.startsWith("%PDF"))
        return got == want;
    // Trailing whitespace after %%EOF is dropped before the end is checked. got must start with
    // %PDF, so nothing is trimmed in front and offsets in `end` and `got` agree.
    const QByteArray end = got.trimmed();
    const qsizetype at = end.lastIndexOf("startxref");
    if (!got.startsWith("%PDF") || !end.endsWith("%%EOF") || at < 0)
        return false;
    bool read = false;
    // The number between "startxref" (9 characters) and the final "%%EOF" (5 characters) is the
    // offset of the cross-reference table. For an end "startxref\n51234\n%%EOF" it reads 51234,
    // and the 4 bytes there must be "xref".
    const qsizetype table = end.mid(at + 9).chopped(5).trimmed().toLongLong(&read);
    return read && got.mid(table, 4) == "xref";
}

} // namespace

// Every file the program writes, saved on a nearly full disk (a 1 MiB tmpfs) at a range of free
// sizes: it is written whole, or the file that was there stays as it was and the sentence says
// why.
class FullDiskTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void wholeOrNotAtAll_data();
    void wholeOrNotAtAll();
    void exportButtonSaysWhy_data();
    void exportButtonSaysWhy();

private:
    // Leaves `freeKiB` free on the small disk; false where it cannot.
    bool fill(int freeKiB) const;

    // roomy_ holds the reference copies written with space to spare; small_ is the mount point of
    // the small disk.
    QTemporaryDir roomy_;
    QTemporaryDir small_;
    // Set only after mount() succeeds, so cleanupTestCase never unmounts a folder it did not
    // mount.
    bool mounted_ = false;
    std::unique_ptr<WindowFixture> window_;
    std::unique_ptr<sweep::SweepWindow> sweep_;
    std::unique_ptr<sweep::SweepWindow> map_;
    // Keyed by the names wholeOrNotAtAll_data lists; writers_.at() throws for any other name.
    std::map<QString, Writer> writers_;
};

void FullDiskTest::initTestCase()
{
    const QByteArray small = QFile::encodeName(small_.path());
    // Mounting needs privileges. QSKIP in initTestCase skips every slot of the case rather than
    // failing them.
    if (::mount("tmpfs", small.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=1m") != 0)
        QSKIP(qPrintable(QStringLiteral("a small disk cannot be mounted here (%1): run as root "
                                        "to test writes to a full disk")
                             .arg(QString::fromLocal8Bit(std::strerror(errno)))));
    mounted_ = true;

    window_ = std::make_unique<WindowFixture>();
    // The case report below is written from this window with these same three inputs.
    window_->press(QStringLiteral("25"), QStringLiteral("0.9"), QStringLiteral("100"));

    sweep_ = std::make_unique<sweep::SweepWindow>();
    sweep_->show();
    QVERIFY(QTest::qWaitForWindowExposed(sweep_.get()));
    // The sweep is computed once here and shared by every row; QTRY waits up to 60 s for
    // computing() to turn false before any writer can run.
    sweep_->findChild<QComboBox*>(QStringLiteral("varied"))->setCurrentIndex(0);
    sweep_->findChild<QLineEdit*>(QStringLiteral("from"))->setText(QStringLiteral("-20"));
    sweep_->findChild<QLineEdit*>(QStringLiteral("to"))->setText(QStringLiteral("45"));
    sweep_->findChild<QSpinBox*>(QStringLiteral("points"))->setValue(300);
    sweep_->setInputs(QString(), QStringLiteral("0.9"), QStringLiteral("100"));
    QTest::mouseClick(sweep_->findChild<QPushButton*>(QStringLiteral("compute")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!sweep_->sweep()->computing(), 60'000);

    map_ = std::make_unique<sweep::SweepWindow>();
    map_->show();
    QVERIFY(QTest::qWaitForWindowExposed(map_.get()));
    // Tab 1 of this second window holds the map panel, whose 20 × 20 grid is also computed once
    // for all rows.
    map_->findChild<QTabWidget*>(QStringLiteral("modes"))->setCurrentIndex(1);
    auto* map = map_->findChild<sweep::MapPanel*>();
    map->findChild<QComboBox*>(QStringLiteral("mapAcross"))->setCurrentIndex(0);
    map->findChild<QComboBox*>(QStringLiteral("mapUp"))->setCurrentIndex(2);
    map->findChild<QLineEdit*>(QStringLiteral("mapAcrossFrom"))->setText(QStringLiteral("-150"));
    map->findChild<QLineEdit*>(QStringLiteral("mapAcrossTo"))->setText(QStringLiteral("50"));
    map->findChild<QLineEdit*>(QStringLiteral("mapUpFrom"))->setText(QStringLiteral("50"));
    map->findChild<QLineEdit*>(QStringLiteral("mapUpTo"))->setText(QStringLiteral("550"));
    map->findChild<QSpinBox*>(QStringLiteral("mapAcrossSteps"))->setValue(20);
    map->findChild<QSpinBox*>(QStringLiteral("mapUpSteps"))->setValue(20);
    map->findChild<QLineEdit*>(QStringLiteral("mapFixed"))->setText(QStringLiteral("0.9"));
    QTest::mouseClick(map->findChild<QPushButton*>(QStringLiteral("mapCompute")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!map->computing(), 60'000);

    // Turns a SweepPanel member writer into a Writer that returns an empty string on success and
    // the panel's error sentence otherwise; sweep_ is read through the captured this each time the
    // Writer runs.
    const auto sweepExport = [this](bool (sweep::SweepPanel::*write)(const QString&, QString*)
                                        const) {
        return [this, write](const QString& path) {
            QString error;
            return (sweep_->sweep()->*write)(path, &error) ? QString() : error;
        };
    };
    // The same adapter for MapPanel, capturing the panel found above.
    const auto mapExport = [map](bool (sweep::MapPanel::*write)(const QString&, QString*) const) {
        return [map, write](const QString& path) {
            QString error;
            return (map->*write)(path, &error) ? QString() : error;
        };
    };
    writers_ = {
        {QStringLiteral("case report"),
         [this](const QString& path) {
             // A fixed version string and the current time go into the report, so two writes
             // differ in their time stamps, which sameDocument allows for.
             return report::writeReport(path, window_->window(),
                                        {QStringLiteral("25"), QStringLiteral("0.9"),
                                         QStringLiteral("100")},
                                        QStringLiteral("9.8.7"), QDateTime::currentDateTime())
                 .error;
         }},
        {QStringLiteral("sweep report"),
         [this](const QString& path) {
             QString error;
             return sweep_->sweep()->writeReport(path, sweep_->windowTitle(),
                                                 report::ReportDetails{}, &error)
                        ? QString()
                        : error;
         }},
        {QStringLiteral("map report"),
         [map](const QString& path) {
             QString error;
             return map->writeReport(path, QStringLiteral("Map"), report::ReportDetails{}, &error)
                        ? QString()
                        : error;
         }},
        {QStringLiteral("sweep rows"), sweepExport(&sweep::SweepPanel::writeCsv)},
        {QStringLiteral("sweep picture"), sweepExport(&sweep::SweepPanel::writePng)},
        {QStringLiteral("sweep drawing"), sweepExport(&sweep::SweepPanel::writeSvg)},
        {QStringLiteral("map cases"), mapExport(&sweep::MapPanel::writeCsv)},
        {QStringLiteral("map picture"), mapExport(&sweep::MapPanel::writePng)},
    };
}

void FullDiskTest::cleanupTestCase()
{
    if (mounted_)
        ::umount2(QFile::encodeName(small_.path()).constData(), MNT_DETACH);
}

void FullDiskTest::wholeOrNotAtAll_data()
{
    QTest::addColumn<QString>("writer");
    for (const char* name : {"case report", "sweep report", "map report", "sweep rows",
                             "sweep picture", "sweep drawing", "map cases", "map picture"})
        QTest::newRow(name) << QString::fromUtf8(name);
}

void FullDiskTest::wholeOrNotAtAll()
{
    QFETCH(QString, writer);
    const Writer& write = writers_.at(writer);
    const QString reference = roomy_.filePath(QStringLiteral("reference"));
    // A reference is written with room to spare first. It must succeed and exceed 4096 bytes, so
    // at 4 KiB free it cannot fit and refused ends above 0.
    QCOMPARE(write(reference), QString());
    const QByteArray whole = contents(reference);
    QVERIFY2(whole.size() > 4096, qPrintable(QString::number(whole.size())));

    const QDir small(small_.path());
    const QString target = small.filePath(QStringLiteral("saved"));
    const QString filler = small.filePath(QStringLiteral("filler"));
    const QByteArray earlier("what was saved before\n");
    int refused = 0;
    int written = 0;
    // Each pass restores the earlier file, then fills the disk until freeKiB remain. With 1040384
    // bytes free and freeKiB = 4 the filler takes 1036288 bytes; at 1024, more than the disk can
    // have free, room is negative and no filler is written.
    for (const int freeKiB : {4, 12, 28, 60, 100, 200, 400, 1024}) {
        QFile::remove(filler);
        QVERIFY(put(target, earlier));
        const qint64 room = freeBytes(small.path()) - freeKiB * qint64(1024);
        if (room > 0)
            QVERIFY(put(filler, QByteArray(room, 'x')));
        const QString error = write(target);
        const QByteArray got = contents(target);
        const QString at = QStringLiteral("%1 KiB free: ").arg(freeKiB);
        // An empty sentence means the writer claims success, so the file must be the whole
        // document.
        if (error.isEmpty()) {
            QVERIFY2(sameDocument(got, whole),
                     qPrintable(at
                                + QStringLiteral("said written, left %1 of %2 bytes")
                                      .arg(got.size())
                                      .arg(whole.size())));
            ++written;
        } else {
            // On refusal the earlier 22 bytes must be untouched, and the sentence must carry both
            // the system's reason and the words about the file already there.
            QVERIFY2(got == earlier, qPrintable(at
                                                + QStringLiteral("the earlier file was lost, "
                                                                 "%1 bytes in its place")
                                                      .arg(got.size())));
            QVERIFY2(error.contains(QStringLiteral("No space left on device"))
                         && error.contains(QStringLiteral("the file already there is left as it "
                                                          "was")),
                     qPrintable(at + error));
            ++refused;
        }
        // Hidden and system files count too, so any temporary file a writer leaves behind raises
        // the count above the target plus the filler.
        QCOMPARE(small.entryList(QDir::Files | QDir::Hidden | QDir::System).size(),
                 room > 0 ? 2 : 1);
    }
    // The smallest room is too small for any of them; the largest holds each.
    QVERIFY(refused > 0);
    QVERIFY(written > 0);
    QFile::remove(filler);
    QFile::remove(target);
}

// The same filling step as in wholeOrNotAtAll. When room is 0 or less nothing is written and the
// call still succeeds, so fill(1024) only removes the filler.
bool FullDiskTest::fill(int freeKiB) const
{
    const QString filler = QDir(small_.path()).filePath(QStringLiteral("filler"));
    QFile::remove(filler);
    const qint64 room = freeBytes(small_.path()) - freeKiB * qint64(1024);
    return room <= 0 || put(filler, QByteArray(room, 'x'));
}

void FullDiskTest::exportButtonSaysWhy_data()
{
    QTest::addColumn<bool>("onMap");
    QTest::addColumn<QString>("button");
    QTest::newRow("sweep rows") << false << "exportCsv";
    QTest::newRow("sweep picture") << false << "exportPng";
    QTest::newRow("sweep drawing") << false << "exportSvg";
    QTest::newRow("map cases") << true << "mapExportCsv";
    QTest::newRow("map picture") << true << "mapExportPng";
}

// The export button's message, when the disk is full: the file, and why.
void FullDiskTest::exportButtonSaysWhy()
{
    QFETCH(bool, onMap);
    QFETCH(QString, button);
    const QString target = QDir(small_.path()).filePath(QStringLiteral("export"));
    // Leaves 4 KiB free before the click, so the export has no room.
    QVERIFY(fill(4));
    QString warning;
    // The button opens modal dialogs whose event loops block mouseClick until they close. A 20 ms
    // timer fires inside those loops: it answers the file dialog with the target, then records and
    // closes the message box.
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            // Typed as a person does: selectFile() leaves a name that has the focus alone.
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(target);
            static_cast<QDialog*>(dialog)->accept();
        } else if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            warning = box->text();
            box->accept();
        }
    });
    answer.start(20);
    sweep::SweepWindow& window = onMap ? *map_ : *sweep_;
    QTest::mouseClick(window.findChild<QPushButton*>(button), Qt::LeftButton);
    answer.stop();
    // The sentence names the full target path and ends with the system's reason.
    QCOMPARE(warning, QStringLiteral("Could not write %1: No space left on device.").arg(target));
    // A refused export must leave no partial file behind.
    QVERIFY(!QFile::exists(target));
    // Empties the disk again for the next row.
    QVERIFY(fill(1024));
}

QTEST_MAIN(FullDiskTest)
#include "full_disk_test.moc"
