#include "Core/Actions/FileSets/FileSetBaseAction.h"

#include "Core/ActionBase/Failure.h"

namespace Quillax {

void TFileSetBaseAction::Describe(TClassBuilder<Self>& type)
{
    type.Help(-1, "FileSets.html");
    type.Property("FileSetName", &Self::FileSetName);
}

bool TFileSetBaseAction::Execute()
{
    if (FileSetName.isEmpty())
        return Fail("File set name is not set");
    const TAcquiredObject<IJQFileSet> fileSet(GetProjectObjectService(), FileSetName, FileSetCategory);
    if (!fileSet)
        return Fail("File set object not found: " + FileSetName);

    LogInfo("Using FileSet: " + FileSetName);
    try {
        return DoFileSetOperation(*fileSet);
    } catch (const std::exception& error) {
        return FailWith(*this, "File set operation failed:", error);
    }
}

TRef<IJQFileSet> TFileSetBaseAction::GetFileSet() const
{
    const auto service = FileSetName.isEmpty() ? nullptr : GetProjectObjectService();
    return service ? Supports<IJQFileSet>(service->GetRegisteredObject(FileSetName, FileSetCategory)) : nullptr;
}

} // namespace Quillax
