#include "process/output_stream.h"
#include "process/std_streams.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// A pipe whose read end this test holds and reads without waiting.
struct Pipe {
    int read = -1;
    int write = -1;
    std::size_t capacity = 0; // bytes the pipe holds
    explicit Pipe(int wanted = 0)
    {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) == 0) {
            read = fds[0];
            write = fds[1];
            fcntl(read, F_SETFL, O_NONBLOCK);
            if (wanted > 0)
                fcntl(write, F_SETPIPE_SZ, wanted);
            capacity = static_cast<std::size_t>(fcntl(write, F_GETPIPE_SZ));
        }
    }
    ~Pipe()
    {
        closeRead();
        if (write != -1)
            close(write);
    }
    void closeRead()
    {
        if (read != -1)
            close(read);
        read = -1;
    }
    std::string drain() const
    {
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = ::read(read, buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<std::size_t>(n));
        return text;
    }
};

std::string numbered(int i)
{
    return "line " + std::to_string(100000 + i).substr(1) + '\n';
}

} // namespace

class OutputStreamTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void readerThatStopsReading();
    void failingWrites_data();
    void failingWrites();
};

void OutputStreamTest::initTestCase()
{
    // As the program starts: a reader that went away must not end the test by SIGPIPE.
    process::secureStandardStreams();
}

void OutputStreamTest::readerThatStopsReading()
{
    Pipe out(4096); // one page, so it fills after a few hundred lines
    Pipe errors;
    QVERIFY(out.write != -1 && errors.write != -1);
    process::LineWriter noteWriter(errors.write, "standard error");
    process::LineWriter writer(out.write, "standard output", &noteWriter);

    // Far more than the pipe and the backlog hold; each press must return at once.
    const int lines = 10'000;
    for (int i = 0; i < lines; ++i)
        writer.writeLine("line " + std::to_string(100000 + i).substr(1));
    QVERIFY(!writer.failed());
    QCOMPARE(errors.drain(), std::string());

    // The reader comes back: the backlog goes out as the pipe takes it, and once it
    // is empty one note counts what was dropped.
    std::string received;
    std::string notes;
    QElapsedTimer waited;
    waited.start();
    while (notes.empty() && waited.elapsed() < 20'000) {
        received += out.drain();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        notes += errors.drain();
    }
    received += out.drain();
    // What the pipe held, then a full backlog and not a line more.
    QVERIFY(received.size() <= out.capacity + process::LineWriter::backlogLimit);
    QVERIFY(received.size() > process::LineWriter::backlogLimit - numbered(0).size());

    // Whole lines, in order, from the first on; the rest counted in one note.
    const int written = static_cast<int>(received.size() / numbered(0).size());
    QVERIFY(written > 0 && written < lines);
    std::string expected;
    for (int i = 0; i < written; ++i)
        expected += numbered(i);
    QCOMPARE(received, expected);
    QCOMPARE(notes, "wallheat: " + std::to_string(lines - written)
                        + " lines for standard output were dropped because it was not "
                          "being read\n");

    // The next line goes out at once.
    writer.writeLine("after");
    QCOMPARE(out.drain(), std::string("after\n"));
    QCOMPARE(errors.drain(), std::string());
}

void OutputStreamTest::failingWrites_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("error");
    QTest::newRow("the reader closed its end") << "pipe" << EPIPE;
    QTest::newRow("a closed descriptor") << "closed" << EBADF;
    QTest::newRow("a full device") << "/dev/full" << ENOSPC;
}

void OutputStreamTest::failingWrites()
{
    QFETCH(QString, target);
    QFETCH(int, error);
    Pipe errors;
    Pipe reader;
    // Opened first: it takes a descriptor of its own, which could be the closed one below.
    auto noteWriter = std::make_unique<process::LineWriter>(errors.write, "standard error");
    int fd = -1;
    if (target == "pipe") {
        reader.closeRead();
        fd = reader.write;
    } else if (target == "closed") {
        fd = dup(errors.write);
        close(fd);
    } else {
        fd = open(target.toLocal8Bit().constData(), O_WRONLY | O_CLOEXEC);
    }
    QVERIFY(fd != -1);
    {
        process::LineWriter writer(fd, "standard output", noteWriter.get());
        for (int i = 0; i < 3; ++i)
            writer.writeLine("74.91000000000003");
        QVERIFY(writer.failed());
        // A failed stream keeps nothing back: at the end no line counts as dropped.
        for (int i = 0; i < 1000; ++i)
            writer.writeLine("74.91000000000003");
        writer.finish();
    }
    noteWriter.reset();
    QCOMPARE(errors.drain(), "wallheat: cannot write to standard output ("
                                 + std::string(std::strerror(error))
                                 + "); further lines for it are dropped\n");
    if (target == "/dev/full")
        close(fd);
}

QTEST_GUILESS_MAIN(OutputStreamTest)
#include "output_stream_test.moc"
