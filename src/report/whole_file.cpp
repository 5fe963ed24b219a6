/*
 * Writes a byte buffer to a named target whole or not at all, choosing how by what stat finds at
 * the name. A regular file or an absent name goes through replace, which writes a fresh file
 * beside the target, syncs it and renames it over the old one. A pipe or a character device goes
 * through writeInto, which writes in place without creating or truncating anything. Both return a
 * WholeFile whose reason comes from errno or the text helpers, and exportWholeFile wraps that
 * reason in an export sentence.
 */
#include "report/whole_file.h"

#include "text/file_lines.h"
#include "text/sweep_lines.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace report {

namespace {

WholeFile failure(std::string_view reason)
{
    return {false, QString::fromUtf8(reason.data(), static_cast<qsizetype>(reason.size()))};
}

WholeFile failure(const std::string& reason)
{
    return failure(std::string_view(reason));
}

WholeFile systemFailure(int error)
{
    return {false, QString::fromLocal8Bit(std::strerror(error))};
}

// Every byte through `fd`, however many each write takes: 0 or the errno that stopped it, with
// EIO standing for a device that took nothing and said nothing.
int writeAll(int fd, const char* data, qint64 size, qint64& written)
{
    written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, data + written, static_cast<std::size_t>(size - written));
        // An interrupted write is retried with the same remaining span.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return EIO;
        written += n;
    }
    return 0;
}

// A pipe or a character device, opened without truncating or creating anything.
WholeFile writeInto(const QByteArray& name, const QByteArray& bytes, bool pipe, PipeReader reader)
{
    const int flags = O_WRONLY | O_NOCTTY | O_CLOEXEC;
    // Opening a pipe without blocking fails at once with ENXIO when no reader has it open, so
    // Refuse can answer straight away instead of hanging.
    int fd = ::open(name.constData(), flags | (pipe ? O_NONBLOCK : 0));
    if (fd < 0 && pipe && errno == ENXIO) {
        if (reader == PipeReader::Refuse)
            return failure(text::noPipeReader);
        // Wait retries with a blocking open, which returns only once a reader comes; EINTR from a
        // signal restarts it.
        do
            fd = ::open(name.constData(), flags);
        while (fd < 0 && errno == EINTR);
    }
    if (fd < 0)
        return systemFailure(errno);
    struct stat opened {};
    // The name may have changed between stat and open, so the opened descriptor must still be the
    // same kind of file; anything else is closed unwritten and refused.
    const bool same = ::fstat(fd, &opened) == 0
                      && (pipe ? S_ISFIFO(opened.st_mode) : S_ISCHR(opened.st_mode));
    // Clears O_NONBLOCK so that writes to a full pipe wait for the reader instead of failing with
    // EAGAIN.
    if (same && pipe)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    qint64 written = 0;
    int error = same ? writeAll(fd, bytes.constData(), bytes.size(), written) : 0;
    // A failing close only counts when the writing succeeded, so the first error is the one
    // reported.
    if (::close(fd) != 0 && errno != EINTR && error == 0)
        error = errno;
    if (!same)
        return failure(text::refusedReason(text::RefusedTarget::Other));
    // Of 1000 bytes where 600 went through before a write took nothing, the reason names 600 of
    // 1000 rather than an errno text.
    if (error == EIO && written < bytes.size())
        return failure(text::shortWriteReason(written, bytes.size()));
    if (error != 0)
        return systemFailure(error);
    return {true, {}};
}

// A file of its own beside `name`, put in its place by a rename once all of it is on the disk;
// `existing` is the file there, whose permissions the new one takes, or null.
WholeFile replace(const QByteArray& name, const QByteArray& bytes, const struct stat* existing)
{
    // Where a file already stood, the reason goes through keptReason, because that file is left as
    // it was.
    const auto failed = [existing](int error, qint64 written, qint64 size) {
        const std::string why = error == EIO && written < size
                                    ? text::shortWriteReason(written, size)
                                    : std::string(std::strerror(error));
        return failure(existing ? text::keptReason(why) : why);
    };
    // Through a link, the file it names is the one replaced, and the link stays.
    QByteArray target = name;
    if (existing)
        if (char* const real = ::realpath(name.constData(), nullptr)) {
            target = real;
            std::free(real);
        }
    QByteArray temporary;
    int fd = -1;
    // A random base-36 suffix opened with O_EXCL gives a name no other file holds; a clash
    // retries, up to 100 times, and any other open error ends at once.
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = target + ".wallheat-"
                    + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        // As any new file: 0666 less the umask.
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return failed(errno, 0, bytes.size());
    }
    if (fd < 0)
        return failed(EEXIST, 0, bytes.size());
    qint64 written = 0;
    int error = 0;
    // All mode bits, setuid, setgid and sticky included, are copied from the old file before any
    // data is written.
    if (existing && ::fchmod(fd, existing->st_mode & 07777) != 0)
        error = errno;
    if (error == 0)
        error = writeAll(fd, bytes.constData(), bytes.size(), written);
    // Syncing before the rename keeps the name from pointing at bytes not yet on the disk; EINVAL
    // and EROFS mean the file cannot be synced, which is not counted as a failure.
    if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        error = errno;
    if (::close(fd) != 0 && errno != EINTR && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.constData(), target.constData()) != 0)
        error = errno;
    // Removing the temporary file on any failure leaves the target untouched.
    if (error != 0) {
        ::unlink(temporary.constData());
        return failed(error, written, bytes.size());
    }
    return {true, {}};
}

} // namespace

WholeFile writeWholeFile(const QString& path, const QByteArray& bytes, PipeReader reader)
{
    return writeWholeFile(QFile::encodeName(path), bytes, reader);
}

WholeFile writeWholeFile(const QByteArray& name, const QByteArray& bytes, PipeReader reader)
{
    struct stat target {};
    // Only ENOENT means nothing is there, so a new file is made; other stat errors, such as
    // EACCES, are reported.
    if (::stat(name.constData(), &target) != 0) {
        if (errno != ENOENT)
            return systemFailure(errno);
        return replace(name, bytes, nullptr);
    }
    if (S_ISREG(target.st_mode))
        return replace(name, bytes, &target);
    if (S_ISFIFO(target.st_mode))
        return writeInto(name, bytes, true, reader);
    if (S_ISCHR(target.st_mode))
        return writeInto(name, bytes, false, reader);
    if (S_ISDIR(target.st_mode))
        return failure(text::refusedReason(text::RefusedTarget::Folder));
    if (S_ISSOCK(target.st_mode))
        return failure(text::refusedReason(text::RefusedTarget::Socket));
    if (S_ISBLK(target.st_mode))
        return failure(text::refusedReason(text::RefusedTarget::BlockDevice));
    return failure(text::refusedReason(text::RefusedTarget::Other));
}

bool exportWholeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    const WholeFile written = writeWholeFile(path, bytes);
    // The sentence is built only when the caller gives somewhere to put it; the return value alone
    // says whether the write worked.
    if (!written && error)
        *error = QString::fromStdString(
            text::exportWriteFailure(path.toStdString(), written.reason.toStdString()));
    return written.ok;
}

} // namespace report
