#include "report/whole_file.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <future>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

// Enough to take several writes and more than a pipe holds at once.
QByteArray payload()
{
    QByteArray bytes;
    for (int i = 0; bytes.size() < 300'000; ++i)
        bytes += QByteArray::number(i) + '\n';
    return bytes;
}

QByteArray name(const QString& path)
{
    return QFile::encodeName(path);
}

mode_t kindAt(const QString& path)
{
    struct stat st {};
    return ::lstat(name(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Everything a reader of the pipe at `path` gets, opened now or after `delayMs`, within ten
// seconds: a pipe put out of its place by a file leaves it waiting, not the test.
std::future<QByteArray> readPipe(const QString& path, int delayMs = 0)
{
    return std::async(std::launch::async, [path, delayMs] {
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        const int fd = ::open(name(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        QByteArray got;
        QElapsedTimer clock;
        clock.start();
        char buffer[65536];
        // Until the writer closes: no end is seen before a writer has come.
        for (pollfd ready{fd, POLLIN, 0};
             fd >= 0
             && ::poll(&ready, 1, std::max(0, static_cast<int>(10'000 - clock.elapsed()))) > 0;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n > 0)
                got.append(buffer, n);
            else if (n == 0 || errno != EAGAIN)
                break;
        }
        if (fd >= 0)
            ::close(fd);
        return got;
    });
}

} // namespace

class WholeFileTest : public QObject {
    Q_OBJECT

private slots:
    void replacesAFileOnlyWhole();
    void refusesWhatIsNotAFile_data();
    void refusesWhatIsNotAFile();
    void writesStraightIntoADevice_data();
    void writesStraightIntoADevice();
    void writesStraightIntoAPipe();
    void exportSaysWhyInASentence();

private:
    QString path(const QString& file) const { return dir_.filePath(file); }

    QTemporaryDir dir_;
};

// A file there, through a link or not, is replaced with its permissions; a name with nothing
// there gets a file; no temporary file is left beside them.
void WholeFileTest::replacesAFileOnlyWhole()
{
    const QByteArray bytes = payload();
    const QString fresh = path(QStringLiteral("fresh.csv"));
    QVERIFY(report::writeWholeFile(fresh, bytes));
    QCOMPARE(contents(fresh), bytes);

    const QString old = path(QStringLiteral("old.csv"));
    QVERIFY(put(old, "an earlier export"));
    QVERIFY(::chmod(name(old).constData(), 0640) == 0);
    const QString link = path(QStringLiteral("link.csv"));
    QVERIFY(QFile::link(old, link));
    const report::WholeFile written = report::writeWholeFile(link, bytes);
    QVERIFY2(written, qPrintable(written.reason));
    QCOMPARE(kindAt(link), static_cast<mode_t>(S_IFLNK));
    QCOMPARE(contents(old), bytes);
    struct stat st {};
    QVERIFY(::stat(name(old).constData(), &st) == 0);
    QCOMPARE(st.st_mode & 07777, static_cast<mode_t>(0640));
    QCOMPARE(QDir(dir_.path()).entryList(QDir::Files | QDir::System | QDir::Hidden).size(), 3);

    const report::WholeFile missing = report::writeWholeFile(path(QStringLiteral(
                                                                 "no such folder/x.csv")),
                                                             bytes);
    QVERIFY(!missing);
    QVERIFY(!missing.reason.isEmpty());
}

void WholeFileTest::refusesWhatIsNotAFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder") << "folder" << int(S_IFDIR) << "it is a folder";
    QTest::newRow("socket") << "socket" << int(S_IFSOCK) << "it is a socket, not a file";
    // Numbered as no disk is, so that even a faulty write could reach none.
    QTest::newRow("block device") << "disk" << int(S_IFBLK)
                                  << "it is a block device (a disk or a partition), and "
                                     "writing would destroy what it holds";
}

// Refused with what it is, and left as it was.
void WholeFileTest::refusesWhatIsNotAFile()
{
    QFETCH(QString, file);
    QFETCH(int, kind);
    QFETCH(QString, reason);
    const QString at = path(file);
    const QByteArray node = name(at);
    int socketFd = -1;
    switch (kind) {
    case S_IFDIR: QVERIFY(QDir().mkdir(at)); break;
    case S_IFSOCK: {
        socketFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        QVERIFY(static_cast<std::size_t>(node.size()) < sizeof address.sun_path);
        std::memcpy(address.sun_path, node.constData(), static_cast<std::size_t>(node.size()));
        QVERIFY(::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0);
        break;
    }
    case S_IFBLK:
        if (::mknod(node.constData(), S_IFBLK | 0600, makedev(0, 0)) != 0)
            QSKIP("making a device node needs root");
        break;
    }
    const report::WholeFile written = report::writeWholeFile(at, payload());
    if (socketFd >= 0)
        ::close(socketFd);
    QVERIFY(!written);
    QCOMPARE(written.reason, reason);
    QCOMPARE(kindAt(at), static_cast<mode_t>(kind));
}

void WholeFileTest::writesStraightIntoADevice_data()
{
    QTest::addColumn<int>("minor");
    QTest::addColumn<QString>("reason");
    // The numbers of the memory devices that take everything and that are always full.
    QTest::newRow("takes every byte") << 3 << QString();
    QTest::newRow("always full") << 7 << "No space left on device";
}

// A character device stays one: written into, its own answer given.
void WholeFileTest::writesStraightIntoADevice()
{
    QFETCH(int, minor);
    QFETCH(QString, reason);
    const QString at = path(QStringLiteral("device-%1").arg(minor));
    if (::mknod(name(at).constData(), S_IFCHR | 0600, makedev(1, static_cast<unsigned>(minor)))
        != 0)
        QSKIP("making a device node needs root");
    const report::WholeFile written = report::writeWholeFile(at, payload());
    QCOMPARE(written.ok, reason.isEmpty());
    QCOMPARE(written.reason, reason);
    QCOMPARE(kindAt(at), static_cast<mode_t>(S_IFCHR));
}

// A named pipe gets every byte in and stays a pipe; with no reader the window is told so at
// once, while the command line waits for one as a shell does.
void WholeFileTest::writesStraightIntoAPipe()
{
    const QByteArray bytes = payload();
    const QString pipe = path(QStringLiteral("pipe"));
    QVERIFY(::mkfifo(name(pipe).constData(), 0600) == 0);

    // The reader opens first, as a shell's `cat pipe &` would have: tried until it has.
    std::future<QByteArray> reader = readPipe(pipe);
    const QString noReader = QStringLiteral("no program is reading from the pipe");
    QElapsedTimer waited;
    waited.start();
    report::WholeFile written = report::writeWholeFile(pipe, bytes);
    while (!written && written.reason == noReader && waited.elapsed() < 10'000) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        written = report::writeWholeFile(pipe, bytes);
    }
    QVERIFY2(written, qPrintable(written.reason));
    QCOMPARE(reader.get(), bytes);
    QCOMPARE(kindAt(pipe), static_cast<mode_t>(S_IFIFO));

    QElapsedTimer clock;
    clock.start();
    const report::WholeFile alone = report::writeWholeFile(pipe, bytes);
    QVERIFY(!alone);
    QCOMPARE(alone.reason, noReader);
    QVERIFY(clock.elapsed() < 1000);

    std::future<QByteArray> late = readPipe(pipe, 300);
    QVERIFY(report::writeWholeFile(pipe, bytes, report::PipeReader::Wait));
    QCOMPARE(late.get(), bytes);
    QCOMPARE(kindAt(pipe), static_cast<mode_t>(S_IFIFO));
}

// An export's failure is one sentence, with the path and the reason.
void WholeFileTest::exportSaysWhyInASentence()
{
    const QString folder = path(QStringLiteral("rows.csv"));
    QVERIFY(QDir().mkdir(folder));
    QString error;
    QVERIFY(!report::exportWholeFile(folder, payload(), &error));
    QCOMPARE(error, QStringLiteral("Could not write %1: it is a folder.").arg(folder));
}

QTEST_GUILESS_MAIN(WholeFileTest)
#include "whole_file_test.moc"
