#pragma once

// The burner alias of a page: a drop-down list of the machine's aliases, bound to `CDBurner`.

#include "Core/Design/FormBuilder.h"

namespace Quillax {

/// What a page shows for a stored alias that the options lack.
enum class TUnknownAlias { NoSelection, FirstAlias };

/// Writes the chosen alias, or an empty one when none is chosen.
TComboControl& AddBurnerChoice(TFormBuilder& form, const QString& label, TUnknownAlias unknown);

/// "path <pattern> -> destination" for each selection.
QStringList DisplayFileSelections(const class TFileSelectionList& selections);

} // namespace Quillax
