#include "app/filesave.h"

#include <QDir>
#include <QSaveFile>

#include "platform/core/errors.h"
#include "view/interfacetexts.h"

namespace vlnoska {

namespace {

[[noreturn]] void Fail(const QString& path, const QString& reason)
{
    const QString text
        = QString::fromStdString(Translate(Texts::CannotSaveFile)).arg(QDir::toNativeSeparators(path), reason);
    throw Error(text.toStdString());
}

} // namespace

void SaveFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& write)
{
    // QSaveFile writes beside the target and renames on commit; never falls
    // back to writing the target in place. Unbuffered, every write reaches
    // the system at once, so a refused write (a full disk) fails right there
    // with the system's own reason; a buffered one would fail only in the
    // flush inside commit(), whose reason QSaveFile does not keep.
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        Fail(path, file.errorString());
    // An error raised here leaves with `file`, which discards what was written.
    const bool made = write(file);
    if (!made || file.error() != QFileDevice::NoError) {
        const QString reason = file.error() != QFileDevice::NoError
            ? file.errorString()
            : QString::fromStdString(Translate(Texts::ContentNotMade));
        file.cancelWriting();
        Fail(path, reason);
    }
    if (!file.commit())
        Fail(path, file.errorString());
}

} // namespace vlnoska
