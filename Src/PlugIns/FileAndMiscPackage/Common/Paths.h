#pragma once

#include "Core/Interfaces/Forward.h"
#include "Platform/Files/Path.h"

#include <optional>

namespace Quillax {

/// `ExpandRequired` for a path that something is written to or removed from, where blanks alone count as empty.
QString ExpandRequiredPath(const TJQAction& action, const QString& caption, const QString& text);

/// Without blanks at its ends, unless it names an entry as it stands: "a " must not be taken for "a".
QString TrimPath(const QString& path);

/// For a program that starts in another folder: a relative path behind the current folder, and otherwise unchanged.
QString RootedText(const QString& path);

/// Creates the missing folders on the way to a file. It raises only for a path that can never exist here: any other
/// refusal shows when the file is written.
void PrepareFolderOf(const TPath& file);

/// It exists, and nothing may be written to it. Links are followed.
bool IsReadOnlyFile(const TPath& file);

/// The way from `folder` down to `file`, both taken as absolute and with "." and ".." resolved. Nothing for a file
/// that lies elsewhere.
std::optional<QString> PlaceBelow(const TPath& file, const TPath& folder);

} // namespace Quillax
