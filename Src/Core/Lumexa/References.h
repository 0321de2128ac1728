#pragma once

#include "Core/Interfaces/Forward.h"

#include <vector>

namespace Quillax {

/// False for a text that expanding would leave as it is.
inline bool MayHoldReferences(QStringView text)
{
    // A search for a character is much the cheaper, and most texts hold no "$" at all.
    return text.contains(u'%') || (text.contains(u'$') && text.contains(u"$("));
}

/// The name in a text that is nothing but "%Name%" or "$(Name)"; empty for any other text.
QString SoleReferenceName(QStringView text);

/// The variables that a text names in a namespace, in arguments too, as far as the text can be parsed.
std::vector<TRef<IVariable>> FindReferencedVariables(const TRef<IVariableNameSpace>& nameSpace, const QString& text);

} // namespace Quillax
