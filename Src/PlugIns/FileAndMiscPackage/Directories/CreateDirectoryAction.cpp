#include "PlugIns/FileAndMiscPackage/Directories/CreateDirectoryAction.h"

#include "Platform/Files/FileOperations.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/OSError.h"
#include "Platform/Text/Text.h"

namespace Quillax {

void TCreateDirectoryAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.directory.create").ActionName("Create Directory").Keywords("Folder");
    type.Help(552, "Plugins/CreateDirectory.html").Group("Create Directory");
    type.Property("FileOrDirectory")
        .Caption("Directory")
        .Help("The name of the new directory to create.")
        .Required("Directory", "The name of the directory to create has not been set");
    type.Property("Force")
        .Caption("Force Directories")
        .Help("Force directories will create the directory and all parent directories that do not already exist.");
}

bool TCreateDirectoryAction::Execute()
{
    QString folder;
    try {
        folder = ExpandExpression(FileOrDirectory);
    } catch (const std::exception& error) {
        return Fail("Error creating directory: ", MessageOf(error));
    }
    return IsBlank(folder) || CreateFolder(folder);
}

bool TCreateDirectoryAction::CreateFolder(const TPath& folder)
{
    if (DirectoryExists(folder))
        return Succeed("Directory already exists: " + folder.Shown());
    try {
        Force ? ForceDirectories(folder) : CreateDir(folder);
    } catch (const EOSError& error) {
        return Fail("Unable to create directory: " + folder.Shown(), error.Reason());
    }
    return Succeed("Created directory: " + folder.Shown());
}

} // namespace Quillax
