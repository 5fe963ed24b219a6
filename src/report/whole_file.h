#pragma once

#include <QByteArray>
#include <QString>

namespace report {

// What a named pipe that no program reads yet is met with.
enum class PipeReader {
    Wait,   // open it as a shell's redirection does, until a reader comes
    Refuse, // say so at once: a window must not wait for ever
};

// Whether a file was written whole and, if not, why: the reason follows "Could not write X: ".
struct WholeFile {
    bool ok = false;
    QString reason;
    explicit operator bool() const { return ok; }
};

// Writes `bytes` to `path` whole or not at all. A regular file, or a name where nothing is,
// gets a new file put in its place once every byte reached it, so that on any failure the file
// there stays as it was; a pipe or a character device (a terminal, /dev/null) is written
// straight in, as a shell's redirection would; a folder, a socket or a disk is refused.
WholeFile writeWholeFile(const QString& path, const QByteArray& bytes,
                         PipeReader reader = PipeReader::Refuse);
// The same for a file named by the bytes the system takes, as a command line gives them.
WholeFile writeWholeFile(const QByteArray& name, const QByteArray& bytes,
                         PipeReader reader = PipeReader::Refuse);

// The same for an export of the sweep or the map: false, with the sentence that says why in
// `error` where one is asked for.
bool exportWholeFile(const QString& path, const QByteArray& bytes, QString* error);

} // namespace report
