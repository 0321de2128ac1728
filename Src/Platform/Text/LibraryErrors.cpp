/*
 * Turns an index outside 0 to count - 1 into an `EListError` naming it.
 */
#include "Platform/Text/LibraryErrors.h"

#include "Platform/Text/Format.h"

namespace Quillax {

void CheckListIndex(qsizetype index, qsizetype count)
{
    if (index < 0 || index >= count)
        throw EListError(Format(LibraryErrors::ListIndex, index));
}

} // namespace Quillax
