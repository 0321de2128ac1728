#pragma once

// The index of a shipped package: the names that it registers for a host that is no studio, written by the build
// beside the package as "<package>.names". It starts with the package file's size and modification time, so that an
// index is never taken for a file that it was not written for.

#include "Core/Object/DeferredRegistrations.h"

#include <QSet>
#include <QStringList>

namespace Quillax {

class TPackageIndex {
public:
    /// Nothing when there is no index, or when it was written for another file than the package that is there now.
    static std::optional<TPackageIndex> Read(const QString& packageFile);
    /// The lines are `TRegisteredName::IndexLine`s.
    static void Write(const QString& packageFile, const QStringList& lines);

    bool Holds(const TRegisteredName& name) const { return FLines.contains(name.IndexLine()); }

private:
    QSet<QString> FLines;
};

} // namespace Quillax
