#pragma once

#include "Core/Interfaces/Forward.h"

#include <vector>

namespace Quillax {

/// False for a text that expanding would leave as it is.
inline bool MayHoldReferences(QStringView text)
{
    // One pass over the characters: texts are short, and a library search is set up anew for each of its needles.
    for (qsizetype index = 0; index < text.size(); ++index) {
        const char16_t c = text[index].unicode();
        if (c == u'%' || (c == u'$' && index + 1 < text.size() && text[index + 1] == u'('))
            return true;
    }
    return false;
}

/// The name in a text that is nothing but "%Name%" or "$(Name)"; empty for any other text.
QString SoleReferenceName(QStringView text);

/// The variables that a text names in a namespace, in arguments too, as far as the text can be parsed.
std::vector<TRef<IVariable>> FindReferencedVariables(const TRef<IVariableNameSpace>& nameSpace, const QString& text);

} // namespace Quillax
