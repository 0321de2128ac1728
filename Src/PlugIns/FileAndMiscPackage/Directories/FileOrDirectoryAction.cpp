#include "PlugIns/FileAndMiscPackage/Directories/FileOrDirectoryAction.h"

#include "Platform/Text/Format.h"

namespace Quillax {

void TFileOrDirectoryAction::Describe(TClassBuilder<Self>& type)
{
    type.Property("FileOrDirectory", &Self::FileOrDirectory);
    type.Property("Force", &Self::Force)
        .Help("Use Force Directories to create a directory and all parent directories that do not already exist.");
}

QString TFileOrDirectoryAction::GetFormattedDescription() const
{
    return Format("%s [ %s ]", GetActionName(), FileOrDirectory);
}

} // namespace Quillax
