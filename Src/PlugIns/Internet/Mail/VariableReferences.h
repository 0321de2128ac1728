#pragma once

#include <QStringList>

namespace Quillax {

/// `text` with each "%old%" and "$(old)" of the "old=new" lines written with the new name, whatever the case.
QString RenamedReferences(QString text, const QStringList& renames);
/// Removes from `candidates` each name that `text` refers to as "%name%" or "$(name)".
void RemoveReferenced(QStringList& candidates, const QString& text);

} // namespace Quillax
