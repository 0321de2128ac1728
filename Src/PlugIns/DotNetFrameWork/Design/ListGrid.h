#pragma once

#include "Core/Design/Binding.h"
#include "Core/Design/Lists.h"
#include "Platform/Text/StringList.h"

namespace Quillax {

/// "&Add" and "&Delete" of the package's key-and-value grids: Add while the last row has a key; Delete empties the
/// only row instead of removing it.
void AddListGridButtons(TGridControl& rows);

/// A list of "name=value" lines that drops, on writing, each line whose name is blank.
template <class C>
TTextBinding NamedLines(TStrings C::*lines)
{
    return {[lines](C& action) { return action.*lines; },
            [lines](C& action, const TStrings& written) {
                TStrings kept;
                for (const QString& line : written)
                    if (!line.section(u'=', 0, 0).trimmed().isEmpty())
                        kept.Add(line);
                action.*lines = kept;
            }};
}

} // namespace Quillax
