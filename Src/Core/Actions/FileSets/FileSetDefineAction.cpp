#include "Core/Actions/FileSets/FileSetDefineAction.h"

#include "Core/ActionBase/Failure.h"
#include "Core/Actions/FileSets/FileListText.h"
#include "Core/ProjectObjects/FileSets/FileSet.h"
#include "Platform/Text/Format.h"

namespace Quillax {

namespace {

/// So that no one message holds a list of any length.
constexpr std::size_t MaxLinesPerMessage = 250'001;

} // namespace

void TJQFileSetDefineAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.fileset.define").ActionName("FileSet define").Help(6230, "FileSets.html");
    type.Property("FileSetName", &Self::GetObjectName, &Self::SetObjectName)
        .Caption("FileSet Name")
        .Help("The name of the FileSet.  Use this name in other actions that refer to the FileSet");
    type.Property("FileSetObject", &Self::GetFileSetObject, &Self::SetFileSetObject).NotStored();
    type.Property("FailIfNoFiles", &Self::FailIfNoFiles)
        .Caption("Fail if no files found")
        .Help("Fail the action if no files found that match the patterns and filters when the action runs");
    type.Property("BaseDirectory", &Self::GetBaseDirectory, &Self::SetBaseDirectory)
        .NotStored()
        .Caption("Base Directory");
    type.Property("IncludeDateSizeInLog", &Self::IncludeDateSizeInLog);
    type.Property("FileSet", &Self::GetScriptFileSet).Hidden();
}

bool TJQFileSetDefineAction::Execute()
{
    CheckDefinition("File set", "File Set");
    const TAcquiredObject<IJQFileSet> held(GetProjectObjectService(), GetObjectName(), FileSetCategory);
    try {
        GetFileSetObject()->RefreshFileSet(*this);
    } catch (const std::exception& error) {
        return FailWith(*this, "Failed to define file set:", error);
    }

    const auto files = GetFileSetObject()->GetFileList();
    if (!IsInterrupted())
        LogFiles(*files);
    if (IsInterrupted())
        return Fail("Stop Requested");
    if (FailIfNoFiles && files->empty())
        return Fail("Unable to define fileset, no files found.");
    LogSortOrder();
    return Succeed("FileSet " + GetObjectName() + " defined.");
}

void TJQFileSetDefineAction::LogFiles(std::span<const TFileRec> files)
{
    if (files.empty())
        return LogInfo("No files found");

    const auto group = MessageGroup(Format("Found %d files", files.size()));
    for (std::size_t first = 0; first < files.size(); first += MaxLinesPerMessage) {
        if (IsInterrupted())
            return;
        const QString lines = FileListText(files.subspan(first, std::min(MaxLinesPerMessage, files.size() - first)),
                                           IncludeDateSizeInLog);
        if (IsInterrupted())
            return;
        LogInfo(lines);
    }
}

void TJQFileSetDefineAction::LogSortOrder()
{
    static const QStringList orders{"", "Files naturally sorted by name", "Files ASCII sorted by name",
                                    "Files sorted by size", "Files sorted by date"};
    const auto fileSet = OwnedObject<TJQFileSetObject>();
    if (fileSet && fileSet->SortBy != TFileSetSorting::fsNone)
        LogInfo(orders[int(fileSet->SortBy)] + (fileSet->SortAscending ? "" : " (Descending)"));
}

void TJQFileSetDefineAction::TerminateAction()
{
    Inherited::TerminateAction();
    StopSignalled();
}

QString TJQFileSetDefineAction::GetBaseDirectory() const
{
    const auto fileSet = OwnedObject<TJQFileSetObject>();
    return fileSet ? fileSet->BaseDirectory : QString();
}

void TJQFileSetDefineAction::SetBaseDirectory(const QString& directory)
{
    if (const auto fileSet = OwnedObject<TJQFileSetObject>())
        fileSet->BaseDirectory = directory;
}

TVariant TJQFileSetDefineAction::GetScriptFileSet() const
{
    const auto fileSet = OwnedObject<TObject>();
    return fileSet ? TVariant::FromObject(fileSet) : TVariant::Null();
}

bool TJQFileSetDefineAction::ShowInCodeCompleteEx(const QString&, const QString& name) const
{
    return !MatchText(name, {u"FileSetObject", u"FileSet"});
}

} // namespace Quillax
