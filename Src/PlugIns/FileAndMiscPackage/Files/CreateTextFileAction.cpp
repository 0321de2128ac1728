#include "PlugIns/FileAndMiscPackage/Files/CreateTextFileAction.h"

#include "Core/Utils/Files.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/OSError.h"
#include "Platform/Files/PathText.h"
#include "Platform/Text/ControlEscape.h"
#include "Platform/Text/Format.h"
#include "PlugIns/FileAndMiscPackage/Common/Paths.h"

namespace Quillax {

void TJQCreateTextFileAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.text.create").ActionName("Create Text File").Keywords("New");
    type.Help(3220, "Plugins/CreateTextFile.html").Group("Create Text File");
    type.Property("FileContents", &Self::FileContents)
        .Caption("File Contents")
        .Help("This text will be written to the file.  Any variables used will be expanded.");
    type.Property("OverwriteExisting", &Self::OverwriteExisting)
        .Caption("Overwrite Existing File")
        .Help("Overwrite existing file if it already exists");
    type.Property("NewFileName", &Self::NewFileName)
        .Caption("New Filename")
        .Help("The location and name of the new file")
        .Required("New File Name", "New filename has not been set");
    type.Property("CreateDirectory", &Self::CreateDirectory)
        .Caption("Create Directory if required")
        .Help("Automatically create any directories if required");
    type.Property("Encoding", &Self::Encoding);
    type.Property("WriteBOM", &Self::WriteBOM);
}

QString TJQCreateTextFileAction::GetFormattedDescription() const
{
    return "Create Text File [ " + ExtractFileName(NewFileName) + " ]";
}

bool TJQCreateTextFileAction::Execute()
{
    const TPath file = ExpandRequiredPath(*this, "Text file path/name", NewFileName);
    try {
        if (CreateDirectory)
            PrepareFolderOf(file);
    } catch (const EOSError& error) {
        return Fail(Format("Failed to create directory \"%s\": %s", ShownEscaped(ExtractFilePath(file.Text())),
                           error.Reason()));
    }

    if (FileExists(file)) {
        if (!OverwriteExisting)
            return Fail("ERROR - File already exists: " + file.Shown());
        LogInfo("Existing file found and will be overwritten");
    }

    // Typed line breaks go out as LF; those that variables bring stay as they are.
    const QString contents = Expand("File Contents", AdjustLineBreaks(FileContents, u"\n")).Value;
    try {
        TFileWriter::SaveToFile(file, contents, WriteBOM, GetEncoding());
    } catch (const std::exception& error) {
        return Fail("File creation failed: " + MessageOf(error));
    }
    return true;
}

} // namespace Quillax
