#pragma once

#include <QString>

namespace Quillax {

/// Holds "*" or "?".
bool HasWildcards(QStringView text);

/// Matches a name as a file search does: case-exact, only "*" and "?", and "*.*" matches every name.
bool MatchesWildcard(QStringView name, QStringView mask);

} // namespace Quillax
