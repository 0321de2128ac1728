#include "PlugIns/CDBurner2/Backend/SourceCheck.h"

namespace Quillax {

bool IsSameSource(const TFileStatus& added, const TFileStatus& opened)
{
    return opened.Kind == TFileKind::File && opened.Size == added.Size && opened.Modified == added.Modified &&
           opened.IsSameFile(added);
}

bool IsUnchangedSinceOpened(int descriptor, const TFileStatus& opened)
{
    const auto now = FindStatusAt(descriptor);
    return now && now->Size == opened.Size && now->Modified == opened.Modified &&
           now->StatusChanged == opened.StatusChanged;
}

} // namespace Quillax
