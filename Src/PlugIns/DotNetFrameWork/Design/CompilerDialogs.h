#pragma once

// The two dialogs of the compiler pages: a code-page picker and an editor of resource lists.

#include <QString>

#include <optional>

namespace Quillax {

/// The chosen code page's number, 0 when its text is no number; nothing on cancel.
std::optional<int> ChooseCodePage();

/// The code pages that the text layer converts, as "number - name".
QStringList AvailableCodePages();

/// Edits a list of "file" and "file=identifier" entries, separated by ",", as a grid. True on OK.
bool EditResourceList(const QString& caption, const QString& filter, QString& list);

} // namespace Quillax
