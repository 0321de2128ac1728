#pragma once

#include "Platform/Text/Text.h"

namespace Quillax {

/// Applies lines of the form "old=new" one after the other, so that a later one may rename a name again.
inline QStringList RenamedInTurn(QStringList names, const QStringList& renames)
{
    for (QString& name : names)
        for (const QString& line : renames)
            if (StartsText(name + u'=', line))
                name = line.mid(name.size() + 1);
    return names;
}

} // namespace Quillax
