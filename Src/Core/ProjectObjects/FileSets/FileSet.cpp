/*
 * Finds the files of a file set and publishes them as one immutable list. `RefreshFileSet` empties
 * the result, lets `Prepare` expand the base directory and ready the filters and patterns, then
 * has `Rebuild` search, sort and hand the files to `SetFiles`. `Refresh` goes straight to
 * `Rebuild` and relies on the last preparation, so without a successful one it leaves the set
 * empty. `FResultMutex` guards the results alone; the settings rely on the caller having acquired
 * the file set.
 */
#include "Core/ProjectObjects/FileSets/FileSet.h"

#include "Core/ActionBase/Action.h"
#include "Core/Object/PropertyText.h"
#include "Core/ProjectObjects/FileSets/FileSetSearch.h"
#include "Core/Utils/NaturalSort.h"
#include "Platform/Text/ControlEscape.h"
#include "Platform/Text/Format.h"
#include "Platform/Threads/WorkPool.h"

namespace Quillax {
namespace {

// `AddChildObject` tells the two pattern lists apart by this name, so stored lists must keep it:
// under any other name, include patterns would be loaded as exclusions.
constexpr char IncludeListName[] = "PATTERNLIST";
constexpr char ExcludeListName[] = "EXCLUDEPATTERNLIST";
/// Freeing as many paths takes a few milliseconds, which nobody need wait for.
constexpr std::size_t ManyFiles = 10'000;

bool Precedes(const TFileRec& left, const TFileRec& right, TFileSetSorting key)
{
    switch (key) {
    case TFileSetSorting::fsNameNatural:
        return XPSortCompareStrings(left.Path, right.Path) < 0;
    case TFileSetSorting::fsNameASCII:
        return CompareText(left.Path, right.Path) < 0;
    case TFileSetSorting::fsSize:
        return left.Size < right.Size;
    default:
        return left.Time < right.Time;
    }
}

void Sort(std::vector<TFileRec>& files, TFileSetSorting key, bool ascending)
{
    if (key != TFileSetSorting::fsNone)
        std::ranges::stable_sort(files, [=](const TFileRec& left, const TFileRec& right) {
            // Descending order swaps the arguments instead of negating the result. A negated test
            // would be true for equal files, which `stable_sort` does not allow. Equal files thus
            // stay in the order found either way: sizes a=5, b=5, c=9 give c, a, b.
            return ascending ? Precedes(left, right, key) : Precedes(right, left, key);
        });
}

} // namespace

void TJQFileSetObject::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("fileset");
    type.Property("Name", &Self::GetName, &Self::SetName);
    type.Property("BaseDirectory", &Self::BaseDirectory);
    type.Property("ExpandedBaseDirectory", &Self::GetExpandedBaseDirectory);
    // Each of the three lists is published twice, here for assignment and below under a read-only
    // name. Neither stores it; the lists are stored as children.
    type.Property("PatternList", &Self::PatternList).NotStored();
    type.Property("ExcludePatternList", &Self::ExcludePatternList).NotStored();
    type.Property("FilterList", &Self::FilterList).NotStored();
    type.Property("OutputSeparator", &Self::FOutputSeparator);
    type.Property("OutputQuoting", &Self::FOutputQuoting);
    type.Property("Count", &Self::GetCount);
    type.Property("RecurseHiddenSystem", &Self::RecurseHiddenSystem);
    type.Property("SortBy", &Self::SortBy);
    type.Property("SortAscending", &Self::SortAscending);
    type.Property("IncludePatterns", &Self::PatternList).ReadOnly();
    type.Property("ExcludePatterns", &Self::ExcludePatternList).ReadOnly();
    type.Property("Filters", &Self::FilterList).ReadOnly();
    type.Method("File", &Self::GetFile, {"Index"});
    type.Child(&Self::PatternList).Child(&Self::ExcludePatternList).Child(&Self::FilterList);
}

TJQFileSetObject::TJQFileSetObject()
    : PatternList(Create<TJQFileSetPatternList>(IncludeListName)),
      ExcludePatternList(Create<TJQFileSetPatternList>(ExcludeListName)), FilterList(Create<TJQFileSetFilterList>())
{
    // Gives `FFiles` an empty list, so that readers get a list even before the first refresh.
    SetFiles({});
}

TJQFileSetObject::~TJQFileSetObject()
{
    if (FFiles && FFiles->size() >= ManyFiles)
        LetGoOnPool(std::move(FFiles));
}

void TJQFileSetObject::AddChildObject(const TRef<ISerializable>& child)
{
    // The loaded list replaces the one that the constructor made.
    if (const auto patterns = Supports<IJQFileSetPatternList>(child))
        (SameText(patterns->Name, IncludeListName) ? PatternList : ExcludePatternList) = patterns;
    else
        Inherited::AddChildObject(child);
}

void TJQFileSetObject::RefreshFileSet(TJQAction& action)
{
    // Emptied before anything can fail, so a failed preparation does not leave the files of an
    // earlier refresh behind.
    Reset();
    FIsPrepared = false;
    if (!Prepare(action))
        throw Exception("Failed to prepare FileSet.");
    FIsPrepared = true;
    Rebuild(&action);
}

bool TJQFileSetObject::Prepare(TJQAction& action)
{
    if (!PatternList || !ExcludePatternList || !FilterList)
        return action.Fail("The file set has lost one of its lists."); // A script can assign Nothing.
    QString base;
    if (!action.TryExpandExpression("BaseDirectory", BaseDirectory, base, true))
        return false;
    action.LogInfo("Fileset Base directory is : " + ShownEscaped(base));
    {
        const std::lock_guard lock(FResultMutex);
        FExpandedBaseDirectory = base;
    }
    const auto preparePatterns = [&](const IJQFileSetPatternList& list, bool isInclude) {
        return std::ranges::all_of(list.Items(), [&](const auto& item) { return item->Prepare(&action, isInclude); });
    };
    // Stops at the first failure, which may leave later items unprepared; `FIsPrepared` then stays
    // false and keeps `Rebuild` from using them.
    return std::ranges::all_of(FilterList->Items(), [&](const auto& filter) { return filter->Prepare(action); }) &&
           preparePatterns(*PatternList, true) && preparePatterns(*ExcludePatternList, false);
}

void TJQFileSetObject::Rebuild(const TJQAction* action)
{
    // With only some of its exclusions and filters a set would hold files that it is meant to spare.
    if (!FIsPrepared || !PatternList || !ExcludePatternList || !FilterList)
        return Reset();
    // Without an action nothing can stop the search.
    const auto isStopped = [action] { return action && action->IsStopSignalled(); };
    TFileSetSearch search(*this, isStopped);
    try {
        search.Run();
    } catch (const std::exception&) {
        // What was found before the failure is kept, unsorted, and the caller still gets the
        // exception.
        SetFiles(search.TakeFiles());
        throw;
    }
    std::vector<TFileRec> files = search.TakeFiles();
    // A stopped search publishes its partial result in the order found.
    if (action && !isStopped())
        Sort(files, SortBy, SortAscending);
    SetFiles(std::move(files));
}

void TJQFileSetObject::SetFiles(std::vector<TFileRec> files)
{
    std::int64_t totalSize = 0;
    for (const TFileRec& file : files)
        totalSize += file.Size;
    auto list = std::make_shared<const std::vector<TFileRec>>(std::move(files));
    {
        const std::lock_guard lock(FResultMutex);
        // After the swap `list` holds the previous files, so they are released outside the lock.
        // Readers that still hold that list keep it alive.
        FFiles.swap(list);
        FTotalSize = totalSize;
    }
    // Null on the call from the constructor, when there was no earlier list. Replacing 12,000
    // files by 3 sends the old list to the pool, as its size is what counts here.
    if (list && list->size() >= ManyFiles)
        LetGoOnPool(std::move(list));
}

TRef<const std::vector<TFileRec>> TJQFileSetObject::GetFileList() const
{
    const std::lock_guard lock(FResultMutex);
    // The caller shares the list, and a later refresh swaps in another one without changing it.
    return FFiles;
}

std::int64_t TJQFileSetObject::GetTotalSize() const
{
    // Locks separately from `GetFileList`, so a refresh between the two calls can make the total
    // belong to another list.
    const std::lock_guard lock(FResultMutex);
    return FTotalSize;
}

QString TJQFileSetObject::GetExpandedBaseDirectory() const
{
    const std::lock_guard lock(FResultMutex);
    return FExpandedBaseDirectory;
}

QString TJQFileSetObject::GetFile(int index) const
{
    const QString path = GetFileName(index);
    // An empty path stands for an index that is out of range.
    if (path.isEmpty())
        throw EStringListError(Format(LibraryErrors::ListIndex, index));
    return path;
}

QString TJQFileSetObject::GetPropertyAsString(const QString& name, bool raiseIfMissing) const
{
    if (const TPropertyInfo* property = FindPublished(name))
        return GetPropAsString(*this, *property);
    if (raiseIfMissing)
        throw Exception(NoSuchPropertyMessage(name));
    // An existing property may be empty too; `HasProperty` tells the two cases apart.
    return {};
}

} // namespace Quillax
