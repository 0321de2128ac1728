#include "Core/Interfaces/ActionCapabilities.h"

namespace Quillax {

QString IActionRenameVariableReferences::Renamed(const QString& name, const QStringList& renames)
{
    const QString start = name + '=';
    for (const QString& line : renames)
        if (line.startsWith(start, Qt::CaseInsensitive))
            return line.mid(start.size());
    return name;
}

} // namespace Quillax
