#include "PlugIns/FileAndMiscPackage/Files/TouchFilesAction.h"

#include "Platform/Files/Attributes.h"
#include "Platform/Files/OSError.h"
#include "Platform/Text/Format.h"
#include "PlugIns/FileAndMiscPackage/Common/FileSearch.h"

namespace Quillax {

namespace {

using enum TTouchOperation;

const char* SubjectOf(TTouchOperation operation)
{
    return operation == toFiles ? "Files Only" : operation == toDirs ? "Directories Only" : "Files and Directories";
}

} // namespace

void TTouchFilesAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.file.touch").ActionName("Touch File(s)").Keywords("modified date time");
    type.Help(980, "Plugins/TouchFiles.html");
    type.Property("DateTime", &Self::DateTime).Hidden();
    type.Property("FileSpec", &Self::FileSpec)
        .RequiredWhen([](Self& action) { return !action.UseFileSet; }, "File Spec", "File spec has not been set");
    type.Property("TouchDate", &Self::TouchDate);
    type.Property("TouchTime", &Self::TouchTime);
    type.Property("TouchReadOnly", &Self::TouchReadOnly);
    type.Property("Recurse", &Self::Recurse);
    type.Property("FileCount", &Self::FFileCount).ReadOnly().Hidden();
    type.Property("UseNow", &Self::UseNow);
    type.Property("DateTimeAsString", &Self::GetDateTimeAsString, &Self::SetDateTimeAsString).NotStored().Hidden();
    type.Property("LogFilesAffected", &Self::LogFilesAffected);
    type.Property("FileSetName", &Self::FileSetName)
        .RequiredWhen(&Self::UseFileSet, "File Set", "File Set has not been set");
    type.Property("UseFileSet", &Self::UseFileSet);
    type.Property("TouchOperation", &Self::TouchOperation);
    type.Property("VariableName", &Self::VariableName);

    type.Group("Touch");
    type.Property("TouchDate").Caption("Touch Date").Help("Touch File Date");
    type.Property("TouchTime").Caption("Touch Time").Help("Touch File Time");
    type.Property("Recurse").Caption("Recurse Directories").Help("Recurse Directories");
    type.Property("TouchReadOnly").Caption("Touch Read Only").Help("Touch Read Only Files");
    type.Property("FileSpec").Caption("File Specification").Help("File Specification (wildcards may be used)");
    type.Property("UseNow").Caption("Use Now").Help("Use Now for Date Time");
    type.Group("Logging");
    type.Property("LogFilesAffected").Caption("Log Files Affected").Help("Log each file touched");
}

QString TTouchFilesAction::GetFormattedDescription() const
{
    return Format("%s [%s]", GetActionName(), UseFileSet ? FileSetName : FileSpec);
}

bool TTouchFilesAction::Execute()
{
    if (!TouchDate && !TouchTime)
        return Fail("Both Touch Date and Touch Time are not set, nothing to do");
    ChooseMoment();
    FFileCount = 0;
    LogInfo(u"Touching "_s + SubjectOf(TouchOperation));
    return UseFileSet ? TouchFileSet() : TouchMatches();
}

void TTouchFilesAction::ChooseMoment()
{
    if (UseNow) {
        // Not by way of local time, which is coarser, and ambiguous when the clocks go back.
        FMoment = TFileTime::clock::now();
        DateTime = FileTimeToDateTime(FMoment);
        return;
    }
    if (!VariableName.isEmpty())
        if (const TVariant value = GetVariableValue(VariableName); value.Type() == VT_DATE)
            DateTime = value.ToDateTime();
    FMoment = DateTimeToFileTime(DateTime);
}

bool TTouchFilesAction::TouchFileSet()
{
    const auto files = FilesOfSet(*this, FileSetName);
    if (!files)
        return Fail(FileSetNotFound(FileSetName));
    LogInfo("Using FileSet: " + FileSetName);

    bool succeeded = true;
    auto group = MessageGroupIf(LogFilesAffected, "Files changed");
    group.SetTag(TStatusTag::Information);
    for (const TPath& file : *files)
        if (const auto entry = FindEntry(file); entry && IsWanted(*entry))
            succeeded = TouchFile(file, group) && succeeded;
    group.Close();
    return Conclude(succeeded);
}

bool TTouchFilesAction::TouchMatches()
{
    QString specification;
    try {
        specification = ExpandExpression(FileSpec);
    } catch (const std::exception& error) {
        return Fail(MessageOf(error));
    }
    if (specification.isEmpty())
        return Fail("File spec is blank");
    LogInfo("Touching " + TPath(specification).Shown() + " using Date/Time: " + GetDateTimeAsString());

    // A failure gives up the rest of that folder's entries; the other folders still get their turn.
    std::optional<QString> failedPlace;
    auto group = MessageGroupIf(LogFilesAffected, "Files Touched");
    group.SetTag(TStatusTag::Information);
    ForEachMatch(*this, specification, {.Recurse = Recurse}, [&](const TFileMatch& match) {
        if (failedPlace != match.Place && IsWanted(match) && !TouchFile(match.Path, group))
            failedPlace = match.Place;
        return true;
    });
    group.Close();
    return Conclude(!failedPlace);
}

bool TTouchFilesAction::IsWanted(const TFileMatch& match) const
{
    if (!match.IsFolder())
        return TouchOperation != toDirs && match.CountsAsFile();
    if (match.IsLink && !match.IsNamed)
        return false;
    return TouchOperation == toFilesDirs || (TouchOperation == toDirs && !IsHiddenOrSystem(match.Path));
}

/// True also for a read-only entry that is passed over.
bool TTouchFilesAction::TouchFile(const TPath& path, TMessageGroup& group)
{
    try {
        const TFileStatus status = StatusOf(path);
        if (status.IsReadOnly() && !TouchReadOnly)
            return true;
        SetFileTimes(path, NewTimeFor(status.Modified));
    } catch (const EOSError&) {
        group.Close();
        return Fail("Error touching file: " + path.Shown());
    }
    ++FFileCount;
    if (LogFilesAffected)
        LogInfo("Touched: " + path.Shown());
    return true;
}

TFileTime TTouchFilesAction::NewTimeFor(TFileTime old) const
{
    if (TouchDate && TouchTime)
        return FMoment;
    const TDateTime day = DateOf(TouchDate ? DateTime : FileTimeToDateTime(old));
    const TFileTime clock = TouchTime ? FMoment : old;
    const auto belowMilliSecond = clock - floor<std::chrono::milliseconds>(clock);
    return DateTimeToFileTime(day + TimeOf(FileTimeToDateTime(clock))) + belowMilliSecond;
}

bool TTouchFilesAction::Conclude(bool succeeded)
{
    const QString summary = Format("Processed %d file(s)", FFileCount);
    return succeeded ? Succeed(summary) : Fail(summary + " before error occurred");
}

} // namespace Quillax
