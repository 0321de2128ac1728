/*
 * Runs an action over one image or a whole file set, and works out the output path for each.
 * `Execute` expands the output setting once, then passes each existing file to the subclass's
 * `ProcessFile`, which can call `PrepareOutput` for its destination. The first failure or a stop
 * request ends the run, and images finished by then stay as they are.
 */
#include "PlugIns/FileAndMiscPackage/Images/ImageFilesAction.h"

#include "Core/Interfaces/FileSets.h"
#include "Platform/Files/FileOperations.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/OSError.h"
#include "Platform/Text/ControlEscape.h"
#include "Platform/Text/Format.h"
#include "PlugIns/FileAndMiscPackage/Common/Paths.h"

namespace Quillax {

namespace {

/// A file outside the base folder keeps its whole path.
QString PreservedPlace(const TPath& file, const TPath& baseFolder)
{
    const auto inside = PlaceBelow(file, baseFolder);
    return inside ? *inside : PlaceBelow(file, "/").value();
}

} // namespace

bool TImageFilesAction::Execute()
{
    // Editing in place needs no output path, so `FOutput` stays empty then.
    if (OutputLocation == TOutputLocation::ToNewDir)
        FOutput = ExpandRequiredPath(*this, "Output Directory", OutputDir);
    else if (OutputLocation == TOutputLocation::ToNewFilename)
        FOutput = ExpandRequiredPath(*this, "Output Filename", OutputFilename);

    if (InputImage == TInputImage::UseFileSet)
        return ProcessFileSet();
    const TPath file = ExpandRequired("Input Image", InputFilename).Value;
    // With its own folder as the base, a single image lands directly in the output folder, whether
    // or not folders are preserved.
    return ProcessIfPresent(file, file.Parent());
}

bool TImageFilesAction::ProcessFileSet()
{
    // Each image would otherwise overwrite the one before it.
    if (OutputLocation == TOutputLocation::ToNewFilename)
        return Fail("Cannot output multiple files to same filename");
    const TAcquiredObject<IJQFileSet> fileSet(GetProjectObjectService(), InputFileset, FileSetCategory);
    if (!fileSet)
        return Fail(Format("File set \"%s\" not found.", InputFileset));
    const auto files = fileSet->GetFileList();
    const std::size_t count = files->size();
    if (AnnouncesFileSet())
        LogInfo(Format("Processing FileSet \"%s\".  Total images in FileSet: %d", InputFileset, count));
    if (count == 0)
        return Fail(Format("File set \"%s\" has no files.", InputFileset));

    const TPath baseFolder = fileSet->GetExpandedBaseDirectory();
    for (std::size_t number = 1; const TFileRec& file : *files) {
        if (IsInterrupted())
            return Fail("Stop signalled... aborting");
        // Sent before the work on the image: the second of four shows 50, and the last shows 100
        // while it is still being processed.
        SendProgress(Format("Processing image %d of %d : %s", number, count, ShownEscaped(file.Path)),
                     int(number * 100 / count));
        if (!ProcessIfPresent(TPath::Literal(file.Path), baseFolder))
            return false;
        ++number;
    }
    return true;
}

bool TImageFilesAction::ProcessIfPresent(const TPath& file, const TPath& baseFolder)
{
    if (!FileExists(file))
        return Fail("File missing: " + file.Shown());
    // Turns whatever `ProcessFile` throws into a logged failure, so that `ProcessFileSet` has just
    // a bool to test.
    try {
        return ProcessFile(file, baseFolder);
    } catch (const std::exception& error) {
        return Fail("Error processing image: " + file.Shown(), MessageOf(error));
    }
}

std::optional<TPath> TImageFilesAction::PrepareOutput(const TPath& file, const TPath& baseFolder)
{
    if (OutputLocation != TOutputLocation::ToNewDir)
        return OutputLocation == TOutputLocation::EditInputImages ? file : FOutput;

    // With the base folder /in and the output folder /out, /in/a/b.png goes to /out/a/b.png when
    // folders are preserved and to /out/b.png when not. In the latter case files of the same name
    // from different folders share one output path.
    const TPath output = FOutput / (OutputPreserveDirs ? PreservedPlace(file, baseFolder) : file.Name());
    try {
        ForceDirectories(output.Parent());
        return output;
    } catch (const EOSError& error) {
        Fail("Unable to create output directory: " + output.Parent().Shown(), error.Reason());
        return {};
    }
}

} // namespace Quillax
