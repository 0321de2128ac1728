#include "Core/Actions/FileSets/FileSetDefineAction.h"

#include "Core/Actions/Failure.h"
#include "Core/ProjectObjects/FileSets/FileSet.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Text/Format.h"
#include "Platform/Text/Numbers.h"

namespace Quillax {

namespace {

/// So that no one message holds a list of any length.
constexpr int MaxLinesPerMessage = 250'001;

/// Files that were written together share their time, so its text is kept from one to the next.
class TDateAndSize {
public:
    void AppendTo(QString& line, const TFileRec& file)
    {
        if (std::exchange(FTime, file.Time) != file.Time)
            FDate = DateTimeToStr(FileTimeToDateTime(file.Time));
        line.append(u", Size:").append(IntToStr(file.Size)).append(u", Date:").append(FDate);
    }

private:
    std::optional<std::chrono::sys_seconds> FTime;
    QString FDate;
};

/// About the length of the text of a message that lists the first of `files`, which is then made in one piece.
qsizetype MessageLength(std::span<const TFileRec> files, bool withDateAndSize)
{
    // ", Size:" and ", Date:" with their values.
    constexpr qsizetype DateAndSize = 48;
    qsizetype length = 0;
    for (const TFileRec& file : files.first(std::min<std::size_t>(files.size(), MaxLinesPerMessage)))
        length += file.Path.size() + 2 + (withDateAndSize ? DateAndSize : 0);
    return length;
}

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
    TDateAndSize dateAndSize;
    QString lines;
    lines.reserve(MessageLength(files, IncludeDateSizeInLog));
    int count = 0;
    for (const TFileRec& file : files) {
        if (IsInterrupted())
            return;
        lines.append(file.Path);
        if (IncludeDateSizeInLog)
            dateAndSize.AppendTo(lines, file);
        if (++count % MaxLinesPerMessage == 0 || &file == &files.back()) {
            LogInfo(std::exchange(lines, {}));
            lines.reserve(MessageLength(files.subspan(count), IncludeDateSizeInLog));
        } else {
            lines.append(CRLF);
        }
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
