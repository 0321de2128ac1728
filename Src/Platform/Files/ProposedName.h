#pragma once

// Names that a peer lists or proposes (a listing's entries, a download's suggested name) before they are joined to a
// local or remote folder.

#include <QByteArray>
#include <QString>

namespace Quillax {

/// Refused when it is empty, ".", "..", or holds "/", "\" or NUL, so that nothing it names lies outside the folder
/// it is joined to. The name is taken as it stands: nothing is cut off or cleaned.
bool IsSafeProposedName(const QByteArray& name);
/// The same rule for a name that arrived as text.
bool IsSafeProposedName(const QString& name);

} // namespace Quillax
