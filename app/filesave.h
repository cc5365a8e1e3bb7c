#pragma once

#include <QSaveFile>
#include <QString>
#include <functional>
#include <string_view>

class QIODevice;

// Saving a file so that nothing half-written is ever left under its name.
namespace vlnoska {

// Writes the file at `path` through `write`: into a temporary file beside it,
// which replaces the file at `path` only once everything has been written and
// flushed to the disk. On any failure (no permission, a full disk, a folder
// that is gone) the temporary file is removed, whatever `path` held before
// stays, and Error is raised with a message that names the file and the
// reason. `write` returns false when it could not make the content (the
// reason then is the device's, if it has one); an error it raises itself goes
// on to the caller, and the file is discarded the same way.
void SaveFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& write);

// The same, written a piece at a time (a long save between the window's
// frames): opened on making, each Write goes to the temporary file beside
// `path`, and Commit puts it in place. Destroyed without a Commit (cancelled,
// failed, or the window closed), it removes the temporary file and leaves
// whatever `path` held. Every failure raises Error as above.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const QString& path);
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
    ~AtomicFileWriter();

    QIODevice& Device() { return file_; }
    void Write(std::string_view piece);
    // Raises the failure of a `made` false (the content could not be made),
    // or the device's, else puts the file in place.
    void Commit(bool made = true);

private:
    [[noreturn]] void Fail(const QString& reason);

    QString path_;
    QSaveFile file_;
};

} // namespace vlnoska
