#include "PlugIns/FileAndMiscPackage/Directories/CleanDirectoryAction.h"

#include "Platform/Files/FileStatus.h"
#include "PlugIns/FileAndMiscPackage/Directories/Sweep.h"

namespace Quillax {

void TCleanDirectoryAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.directory.clean")
        .ActionName("Clean Directory")
        .Keywords("Folder Directory Clean")
        .Help(5531);
    type.Property("Directory", &Self::Directory);
    type.Property("FailIfNoDirectory", &Self::FailIfNoDirectory);
    type.Property("EnableDelay", &Self::EnableDelay);
}

bool TCleanDirectoryAction::Execute()
{
    const TPath folder = ExpandRequired("Directory", Directory).Value;
    if (IsBlank(folder.Text()) || !DirectoryExists(folder)) {
        SendMessage("Directory not found : " + folder.Shown(),
                    FailIfNoDirectory ? TStatusTag::Error : TStatusTag::Information);
        return !FailIfNoDirectory;
    }

    LogInfo("Cleaning directory : " + folder.Shown());
    try {
        EmptyFolder(folder, PatientDeletion(*this, EnableDelay));
    } catch (const EOSError& error) {
        // The last line says which entry it was.
        return Fail("Unable to clean directory : " + folder.Shown(),
                    EOSError(error.ErrorCode()).Message() + CRLF + error.Message());
    }
    return Succeed("Directory Cleaned");
}

} // namespace Quillax
