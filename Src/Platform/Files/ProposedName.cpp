#include "Platform/Files/ProposedName.h"

namespace Quillax {

bool IsSafeProposedName(const QByteArray& name)
{
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\\') &&
           !name.contains('\0');
}

bool IsSafeProposedName(const QString& name)
{
    // Every character that the rule looks at is ASCII, and in UTF-8 those bytes stand for themselves alone.
    return IsSafeProposedName(name.toUtf8());
}

} // namespace Quillax
