/*
 * Builds a list of loop values from a file search or a file set and hands them out one per
 * iteration. BeforeFirstIteration fills FFiles and sets the iteration count, and GetCurrentValue
 * then reads the entry at the current index. If the file set is to be followed, AfterEachIteration
 * reads it again and Merge adjusts the part of the list that is still to come, along with the
 * count. AfterLastIteration empties the list. The setters keep the path options consistent with
 * each other.
 */
#include "PlugIns/FileAndMiscPackage/Iterators/FileIterator.h"

#include "Core/Interfaces/FileSets.h"
#include "Core/Utils/Strings.h"
#include "Platform/Files/Attributes.h"
#include "Platform/Files/PathText.h"
#include "Platform/Text/ControlEscape.h"
#include "Platform/Text/Format.h"
#include "PlugIns/FileAndMiscPackage/Common/FileSearch.h"
#include "PlugIns/FileAndMiscPackage/Common/Paths.h"

#include <QSet>

namespace Quillax {

namespace {

using enum TIncludedAttributes;

/// "./sub/name", or "../other/name" for a file outside the base folder.
QString RelativeValue(const TPath& file, const TPath& base)
{
    const auto place = PlaceBelow(file, base);
    // With the base /a/b, the file /a/b/d/f.txt gives "./d/f.txt" and /a/c/f.txt gives
    // "../c/f.txt".
    return place ? "./" + *place : RelativePath(file.Parent().Text(), base.Text()) + u'/' + file.Name();
}

} // namespace

void TFileIterator::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.iterator.file").ActionName("File/Fileset Iterator").Help(950, "Plugins/FileIterator.html");
    type.Property("FileSpec", &Self::FileSpec)
        .Caption("File Spec")
        .Help("File specification to use to find files (eg. c:\\temp\\*.pdf)")
        .RequiredWhen([](Self& action) { return !action.UseFileSet; }, "File Spec", "File Spec has not been set");
    type.Property("Recurse", &Self::GetRecurse, &Self::SetRecurse).Caption("Recurse").Help("Recurse subdirectories");
    type.Property("IncludeFilePath", &Self::GetIncludeFilePath, &Self::SetIncludeFilePath)
        .Caption("Include File Path")
        .Help("Include the file path when setting the variable");
    type.Hide({"FileIndex", "FileCount"});
    type.Property("FileCount", &Self::GetFileCount);
    type.Property("FileIndex", &Self::GetFileIndex);
    type.Property("FindAnyFile", &Self::FindAnyFile)
        .Caption("Find Any File")
        .Help("Include hidden and system files in the search");
    type.Property("UseFileSet", &Self::UseFileSet)
        .Caption("Use FileSet")
        .Help("Use a pre-defined FileSet instead of specifying a file specification");
    type.Property("FileSetName", &Self::FileSetName)
        .Caption("FileSet Name")
        .Help("The name of the pre-defined FileSet")
        .RequiredWhen(&Self::UseFileSet, "FileSet", "FileSet name has not been set");
    type.Property("FileSetRefreshBefore", &Self::FileSetRefreshBefore)
        .Caption("Refresh FileSet Before")
        .Help("Refresh the FileSet contents before the first iteration");
    type.Property("FileSetRefreshAfterEach", &Self::FileSetRefreshAfterEach)
        .Caption("Refresh FileSet After")
        .Help("Refresh the FileSet contents after each iteration");
    type.Property("StrictExtensionMatch", &Self::StrictExtensionMatch);
    type.Property("IncludeRelativePath", &Self::GetIncludeRelativePath, &Self::SetIncludeRelativePath);
    type.Property("IncludedAttributes", &Self::IncludedAttributes);
    type.Property("DirectoriesOnly", &Self::GetDirectoriesOnly, &Self::SetDirectoriesOnly).NotStored();
    type.Method("Reset", [](Self& action) { action.Reset(); });
}

void TFileIterator::SetRecurse(bool recurse)
{
    FRecurse = recurse;
    // Turning recursion off leaves the full path on.
    if (recurse)
        SetIncludeFilePath(true);
}

void TFileIterator::SetIncludeFilePath(bool include)
{
    FIncludeFilePath = include;
    // Without the full path, files of the same name from different subfolders could not be told
    // apart, so recursion goes off too.
    FRecurse = FRecurse && include;
    FIncludeRelativePath = FIncludeRelativePath && !include;
}

void TFileIterator::SetIncludeRelativePath(bool include)
{
    FIncludeRelativePath = include;
    // The call leaves the relative path on, as it clears that only for a full path, but it also
    // ends recursion. With false, the full path stays as it was.
    if (include)
        SetIncludeFilePath(false);
}

void TFileIterator::SetDirectoriesOnly(bool directoriesOnly)
{
    IncludedAttributes = directoriesOnly ? DirectoriesOnly : FilesOnly;
}

QString TFileIterator::GetFormattedDescription() const
{
    return UseFileSet ? Format("Iterate FileSet [ %s ]", FileSetName) : Format("%s [ %s ]", GetActionName(), FileSpec);
}

bool TFileIterator::BeforeFirstIteration()
{
    // Names the step in progress, for the catch block below. It has to change before the second
    // step starts.
    QString failure = u"Error Setting File Spec : "_s;
    try {
        const QString specification = ExpandExpression(FileSpec);
        failure = UseFileSet ? u"Error while evaluating fileset : "_s : u"Error while searching for files : "_s;
        if (!(UseFileSet ? TakeFileSet() : SearchFiles(specification)))
            return false;
    } catch (const EIteratorException&) {
        // These errors already carry a complete message, such as that of a file set that was not
        // found, and get no prefix.
        throw;
    } catch (const std::exception& error) {
        throw EIteratorException(failure + MessageOf(error));
    }
    // Reached only with a complete list. A stop signal makes either source return false before
    // this.
    SetIterationCount(GetFileCount());
    return true;
}

bool TFileIterator::SearchFiles(const QString& specification)
{
    LogInfo("Searching for Files...");
    FFiles.clear();
    // Taken from the expanded specification, because IsWanted compares it with the extension of
    // each match.
    const QString extension = ExtractFileExt(specification);
    const TFileSearch search{.Recurse = FRecurse, .EnterHidden = FindsHidden(), .Cancel = &StopEvent()};
    ForEachMatch(*this, specification, search, [&](const TFileMatch& match) {
        // Bare names are unambiguous here, since recursion is possible only with the full path.
        if (IsWanted(match, extension))
            FFiles.append(FIncludeFilePath ? match.Path.Text() : match.Name);
        return true;
    });
    if (IsStopSignalled())
        return false;
    LogInfo(Format("Found %d Files.", FFiles.size()));
    LogInfo(ShownEscapedLines(FFiles));
    return true;
}

bool TFileIterator::FindsHidden() const
{
    // Asking for files and directories together includes hidden entries even if FindAnyFile is
    // off.
    return FindAnyFile || IncludedAttributes == FilesAndDirectories;
}

bool TFileIterator::IsWanted(const TFileMatch& match, const QString& extension) const
{
    const bool isOfKind = match.IsFolder() ? IncludedAttributes != FilesOnly
                                           : IncludedAttributes != DirectoriesOnly && match.CountsAsFileOrLink();
    // The attributes are looked up last, and only if hidden entries are unwanted and the other
    // tests have passed.
    return isOfKind && (!StrictExtensionMatch || SameText(ExtractFileExt(match.Name), extension)) &&
           (FindsHidden() || !IsHiddenOrSystem(match.Path));
}

bool TFileIterator::TakeFileSet()
{
    // The values must be built in the same form on every reading, because Merge compares them as
    // text.
    FFiles = ReadFileSet(FileSetRefreshBefore);
    if (IsStopSignalled())
        return false;
    const auto group = MessageGroup(Format("FileSet %s contents (%d files)", FileSetName, FFiles.size()));
    LogInfo(ShownEscapedLines(FFiles));
    return true;
}

/// The set's files as loop values.
QStringList TFileIterator::ReadFileSet(bool refresh)
{
    const TAcquiredObject<IJQFileSet> fileSet(GetProjectObjectService(), FileSetName, FileSetCategory);
    if (!fileSet)
        throw EIteratorException(FileSetNotFound(FileSetName));
    if (refresh) {
        LogInfo("Refreshing fileset...");
        fileSet->RefreshFileSet(*this);
    }

    const TPath base = fileSet->GetExpandedBaseDirectory();
    const auto files = fileSet->GetFileList();
    QStringList values;
    for (const TFileRec& file : *files) {
        const TPath path = TPath::Literal(file.Path);
        values.append(FIncludeFilePath ? file.Path : FIncludeRelativePath ? RelativeValue(path, base) : path.Name());
    }
    return values;
}

TVariant TFileIterator::GetCurrentValue()
{
    // The index is zero-based while iterations count from 1, so iteration 1 reads entry 0.
    CheckListIndex(GetFileIndex(), GetFileCount());
    return StripQuotes(FFiles[GetFileIndex()]);
}

void TFileIterator::AfterEachIteration()
{
    if (FollowsFileSet())
        Merge(ReadFileSet(true));
}

/// Drops the entries still to come that the set has lost, and appends those that it has gained.
void TFileIterator::Merge(const QStringList& fresh)
{
    // Suppose the list is a, b, c, d after iteration 2, and the set now holds a, c, e. Entry d is
    // dropped and e is appended, which gives a, b, c, e and a count of 4. Entry b stays although
    // the set has lost it, because removing a finished entry would shift the rest and make the
    // loop skip one.
    const QSet<QString> present(fresh.begin(), fresh.end());
    // The limit keeps the start within the list.
    const auto toCome = FFiles.begin() + std::min(GetCurrentIteration(), GetFileCount());
    const auto lost =
        std::remove_if(toCome, FFiles.end(), [&](const QString& file) { return !present.contains(file); });
    // Counted before the erasure, while the range from `lost` to the end still exists.
    if (lost != FFiles.end())
        LogInfo(Format("%d file(s) no longer appear in the fileset.", FFiles.end() - lost));
    FFiles.erase(lost, FFiles.end());

    const qsizetype oldCount = FFiles.size();
    QSet<QString> known(FFiles.begin(), FFiles.end());
    // Each new value also goes into `known`, so one that occurs twice in the set is appended once.
    for (const QString& file : fresh)
        if (!known.contains(file))
            FFiles.append(*known.insert(file));
    if (FFiles.size() > oldCount)
        LogInfo(Format("%d new file(s) found in the fileset.", FFiles.size() - oldCount));
    // Without this the loop would still run to the old count, past the end of a shorter list or
    // short of the new entries.
    SetIterationCount(GetFileCount());
}

void TFileIterator::AfterLastIteration()
{
    if (FollowsFileSet()) {
        LogInfo("Final file list which was iterated (after all intermediate updates):");
        LogInfo(ShownEscapedLines(FFiles));
        LogInfo(Format("(%d files.)", FFiles.size()));
    }
    // Comes after the log of the final list, which still needs the entries.
    FFiles.clear();
}

} // namespace Quillax
