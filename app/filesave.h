#pragma once

#include <QString>
#include <functional>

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

} // namespace vlnoska
