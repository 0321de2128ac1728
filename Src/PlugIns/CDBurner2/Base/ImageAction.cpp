/*
 * Does the work shared by the actions that build a disc image: it checks the settings, collects
 * the files, fills the builder's parameters and runs the build. `FillParams` collects the files
 * through `GatherFileList`, and `BuildImage` takes the parameters it has filled. `UseFileSet`
 * decides in both checking and gathering whether the files come from `FileListStr` or from a named
 * file set.
 */
#include "PlugIns/CDBurner2/Base/ImageAction.h"

#include "Core/Interfaces/FileSets.h"
#include "Core/Interfaces/ProjectObjects.h"
#include "Core/Utils/ErrorReporting.h"

namespace Quillax {

void TJQCDImageAction::Describe(TClassBuilder<Self>&) {}

bool TJQCDImageAction::Validate(TJQActionValidationError& errors)
{
    // `&=` runs every check even after one has failed, so all problems are reported together.
    // `UseFileSet` makes one of the two conditions below true in advance, so at most one of these
    // two messages appears.
    bool valid = Inherited::Validate(errors);
    valid &= errors.Check(UseFileSet || !FileListStr.IsEmpty(), "Files list", "No files have been specified");
    valid &= errors.Check(!UseFileSet || !FileSetName.isEmpty(), "FileSet", "No FileSet has been specified");
    return valid;
}

void TJQCDImageAction::StopSignalled()
{
    Inherited::StopSignalled();
    StopWorking();
}

void TJQCDImageAction::TerminateAction()
{
    Inherited::TerminateAction();
    StopWorking();
}

bool TJQCDImageAction::GatherFileList(TStrings& files, QString& baseFolder)
{
    if (!UseFileSet) {
        files = FileListStr;
    } else {
        if (FileSetName.isEmpty())
            return Fail("FileSet name not set");
        try {
            const TAcquiredObject<IJQFileSet> fileSet(GetProjectObjectService(), FileSetName, FileSetCategory);
            if (!fileSet)
                return Fail("File set object not found: " + FileSetName);
            baseFolder = fileSet->GetExpandedBaseDirectory();
            // The inner handler keeps a failure to list the files apart from a failure to get the
            // set, which the outer one reports.
            try {
                for (const TFileRec& file : *fileSet->GetFileList())
                    files.Add(file.Path);
            } catch (const Exception& error) {
                return Fail("Error adding files from FileSet : " + error.Message());
            }
        } catch (const Exception& error) {
            return Fail("Error getting FileSet : " + error.Message());
        }
    }
    // A file set that exists but lists nothing ends here too.
    if (files.IsEmpty())
        return Fail("No files found.");
    return true;
}

bool TJQCDImageAction::FillParams(TCreateFileSystemParams& params, std::int64_t maxImageSize)
{
    params.Action = this;
    params.ReportFilesAdded = ReportFilesAdded;
    params.FailIfFilesMissing = FailIfFilesMissing;
    params.IncludeHiddenFiles = IncludeHiddenFiles;
    params.FailIfImageTooBig = FailIfBigImage;
    params.MaxImageSize = maxImageSize;
    params.UseFileSet = UseFileSet;
    params.PreserveFileDateTime = PreserveFileDateTime;
    // The builder gets the address of the flag, not its value, so the action must outlive
    // `params`.
    params.Aborting = &FAborting;
    // `&&` stops at the first failure: no files are gathered once the label or the boot image has
    // failed.
    return TryExpandExpression("Volume Label", VolumeLabel, params.VolumeName, false) &&
           TryExpandExpression("Boot Image", BootImage, params.BootImageFile, false) &&
           GatherFileList(params.FileList, params.FileSetBaseDir);
}

bool TJQCDImageAction::BuildImage(TCreateFileSystemParams& params)
{
    try {
        if (TImageBuilder::CreateMediaFileSystem(params))
            return true;
        return Fail("Failed to create ISO.");
    } catch (const EDiscError& error) {
        return Fail("Exception while creating ISO file system : " + error.Message());
    } catch (const Exception& error) {
        // Here the stack trace is logged as well, when there is one; a disc error logs its message
        // alone.
        LogError("Exception while creating ISO file system : " + error.Message());
        if (const QString trace = GetStackTrace(); !trace.isEmpty())
            LogError(trace);
        return false;
    }
}

} // namespace Quillax
