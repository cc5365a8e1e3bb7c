#include "app/filesave.h"

#include <QDir>

#include "platform/core/errors.h"
#include "view/interfacetexts.h"

namespace vlnoska {

AtomicFileWriter::AtomicFileWriter(const QString& path) : path_(path), file_(path)
{
    // QSaveFile writes beside the target and renames on commit; never falls
    // back to writing the target in place. Unbuffered, every write reaches
    // the system at once, so a refused write (a full disk) fails right there
    // with the system's own reason; a buffered one would fail only in the
    // flush inside commit(), whose reason QSaveFile does not keep.
    file_.setDirectWriteFallback(false);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        Fail(file_.errorString());
}

// Uncommitted, QSaveFile removes its temporary file.
AtomicFileWriter::~AtomicFileWriter() = default;

void AtomicFileWriter::Fail(const QString& reason)
{
    file_.cancelWriting();
    const QString text
        = QString::fromStdString(Translate(Texts::CannotSaveFile)).arg(QDir::toNativeSeparators(path_), reason);
    throw Error(text.toStdString());
}

void AtomicFileWriter::Write(std::string_view piece)
{
    const auto size = static_cast<qint64>(piece.size());
    if (file_.write(piece.data(), size) != size || file_.error() != QFileDevice::NoError)
        Fail(file_.errorString());
}

void AtomicFileWriter::Commit(bool made)
{
    if (!made || file_.error() != QFileDevice::NoError)
        Fail(file_.error() != QFileDevice::NoError ? file_.errorString()
                                                   : QString::fromStdString(Translate(Texts::ContentNotMade)));
    if (!file_.commit())
        Fail(file_.errorString());
}

void SaveFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& write)
{
    AtomicFileWriter file(path);
    // An error raised here leaves with `file`, which discards what was written.
    file.Commit(write(file.Device()));
}

} // namespace vlnoska
