/*
 * Finds the files and folders of a set by walking the disk and testing entries against include
 * patterns, exclude patterns and filters. The constructor takes the patterns apart, `Run` groups
 * the includes by start folder and walks once per group, and `TakeFiles` hands over the results.
 * Within a walk, `ShouldEnter` prunes folders, `PathsOf` builds paths ahead of time, and `Examine`
 * picks the first pattern that takes an entry, which `Admit` then puts through the filters. Each
 * pattern collects into its own `Found` list, so repeats between walks are removed only at the
 * end.
 */
#include "Core/ProjectObjects/FileSets/FileSetSearch.h"

#include "Core/ProjectObjects/FileSets/FileSet.h"
#include "Platform/Files/Attributes.h"
#include "Platform/Files/Wildcard.h"

#include <QHash>
#include <QStringBuilder>

namespace Quillax {

TFileSetSearch::TPatternParts::TPatternParts(const QString& text)
{
    const QString pattern = Trim(text).replace(u'\\', u'/');
    const QString folder = pattern.left(pattern.lastIndexOf(u'/') + 1);
    Mask = pattern.mid(folder.size());
    if (folder.size() > 1 && folder.front() == u'/')
        Rooted = folder;
    else if (folder.size() > 1)
        Fragment = '/' + folder;
}

// With Fragment "/sub/" the place "/src/sub/" is examined either way, but "/src/sub/deep/" only
// with Recurse. Without a fragment, a pattern that does not recurse looks only into its start
// folder, whose place is "/".
bool TFileSetSearch::TInclusion::Examines(const QString& place) const
{
    if (Fragment.isEmpty())
        return Recurse || place.size() == 1;
    return Recurse ? ContainsText(place, Fragment) : EndsText(Fragment, place);
}

bool TFileSetSearch::TInclusion::Takes(const TFolderEntry& entry) const
{
    const auto refused = entry.IsFolder() ? TIncludedAttributes::FilesOnly : TIncludedAttributes::DirectoriesOnly;
    return Kinds != refused && (Mask.isEmpty() || MatchesWildcard(entry.Name, Mask));
}

// A rooted exclusion names exactly one folder, while a fragment also names whatever lies below it.
// With both empty nothing is named, since a place holds at least "/".
bool TFileSetSearch::TExclusion::Names(const QString& place) const
{
    return Fragment.isEmpty() ? SameText(Rooted, place) : ContainsText(place, Fragment);
}

// The set is held by reference and must outlive the search. Both vectors are filled here and must
// not grow later, because `Run` and `ExcludingMasks` hand out pointers to their elements.
TFileSetSearch::TFileSetSearch(const TJQFileSetObject& set, std::function<bool()> isStopped)
    : FSet(set), FIsStopped(std::move(isStopped)), FBase(set.GetExpandedBaseDirectory())
{
    for (const auto& pattern : set.PatternList->Items())
        if (const QString& text = pattern->GetExpandedItem(); !text.isEmpty())
            FInclusions.push_back({TPatternParts(text), pattern->Recurse, pattern->IncludedAttributes, {}});
    for (const auto& pattern : set.ExcludePatternList->Items()) {
        const TPatternParts parts(pattern->GetExpandedItem());
        FExclusions.push_back({parts, parts.Mask.isEmpty() ? std::nullopt : std::optional(TMask(parts.Mask))});
    }
}

void TFileSetSearch::Run()
{
    QHash<QString, TInclusions> inclusionsOfStart;
    for (TInclusion& inclusion : FInclusions) {
        // The list of starts keeps the order in which they first appear, which the hash would not.
        const QString start = inclusion.Rooted.isEmpty() ? u"/"_s : inclusion.Rooted;
        if (!inclusionsOfStart.contains(start))
            FStarts.append(start);
        inclusionsOfStart[start].push_back(&inclusion);
    }
    for (const QString& start : std::as_const(FStarts))
        if (!FIsStopped())
            Walk(start, inclusionsOfStart[start]);
}

void TFileSetSearch::Walk(const QString& start, const TInclusions& inclusions)
{
    // A fragment may lie at any depth, so it forces the descent even for a pattern that does not
    // recurse.
    const bool descends = std::ranges::any_of(
        inclusions, [](const TInclusion* inclusion) { return inclusion->Recurse || !inclusion->Fragment.isEmpty(); });
    TWalk walk;
    walk.Visit = [&](const TFolder& folder) {
        Examine(folder, start, inclusions);
        return !FIsStopped();
    };
    walk.ShouldEnter = [&](const TFolder& parent, const TFolderEntry& subfolder) {
        return descends && ShouldEnter(parent, subfolder);
    };
    // Those that some pattern may take: the place and the exclusions are left to `Examine`.
    walk.NeedsStatus = [&](const TFolderEntry& entry) { return MayTake(entry, inclusions); };
    // The threads that read ahead make the paths, which would otherwise keep the walk's thread waiting for the heap.
    walk.Prepare = [&](const TFolder& folder) { return std::any(PathsOf(folder, start, inclusions)); };
    WalkFolders(start.size() == 1 ? FBase : FBase / start.mid(1), walk);
}

bool TFileSetSearch::ShouldEnter(const TFolder& parent, const TFolderEntry& subfolder) const
{
    // Unlike that of an entry, this place is taken from the folder in which the include pattern starts.
    const QString place = '/' + parent.Relative() + subfolder.Name + '/';
    // Only exclusions without a mask prune. "obj/" has the fragment "/obj/" and so keeps the walk
    // out of "/src/obj/", yet the folder "obj" itself can still be listed as an entry of "/src/".
    const auto prunes = [&](const TExclusion& exclusion) { return !exclusion.Matcher && exclusion.Names(place); };
    return std::ranges::none_of(FExclusions, prunes) &&
           (FSet.RecurseHiddenSystem || !IsHiddenOrSystem(parent.PathOf(subfolder)));
}

std::vector<const TMask*> TFileSetSearch::ExcludingMasks(const QString& place) const
{
    std::vector<const TMask*> masks;
    for (const TExclusion& exclusion : FExclusions) {
        const bool holdsEverywhere = exclusion.Rooted.isEmpty() && exclusion.Fragment.isEmpty();
        if (exclusion.Matcher && (holdsEverywhere || exclusion.Names(place)))
            masks.push_back(&*exclusion.Matcher);
    }
    return masks;
}

bool TFileSetSearch::IsListable(const TFolderEntry& entry)
{
    return entry.Kind != TFileKind::Special && !IsBlank(entry.Name);
}

bool TFileSetSearch::MayTake(const TFolderEntry& entry, const TInclusions& inclusions)
{
    return IsListable(entry) &&
           std::ranges::any_of(inclusions, [&](const TInclusion* inclusion) { return inclusion->Takes(entry); });
}

TFileSetSearch::TInclusions TFileSetSearch::ExaminingAt(const TFolder& folder, TInclusions inclusions)
{
    const QString placeFromStart = '/' + folder.Relative();
    std::erase_if(inclusions, [&](const TInclusion* inclusion) { return !inclusion->Examines(placeFromStart); });
    return inclusions;
}

QString TFileSetSearch::PrefixOf(const TFolder& folder, const QString& start) const
{
    // Start "/src/" and relative "sub/" give "/src/sub/". A base that already ends in a slash,
    // such as a root, would double it, hence the cut.
    const QString place = start + folder.Relative();
    return FBase.Text() + (FBase.Text().endsWith(u'/') ? place.mid(1) : place);
}

std::vector<QString> TFileSetSearch::PathsOf(const TFolder& folder, const QString& start,
                                             const TInclusions& inclusions) const
{
    std::vector<QString> paths;
    if (ExaminingAt(folder, inclusions).empty())
        return paths;
    const QString prefix = PrefixOf(folder, start);
    paths.reserve(folder.Entries().size());
    // The operator % on two views allocates exactly, where + leaves room to grow in every path of the set; on two
    // strings % is +.
    for (const TFolderEntry& entry : folder.Entries())
        paths.push_back(MayTake(entry, inclusions) ? QStringView(prefix) % QStringView(entry.Name) : QString());
    return paths;
}

void TFileSetSearch::Examine(const TFolder& folder, const QString& start, TInclusions inclusions)
{
    inclusions = ExaminingAt(folder, std::move(inclusions));
    if (inclusions.empty())
        return;
    // Exclusion masks need the place from the base folder, unlike the include patterns filtered
    // above.
    const QString place = start + folder.Relative();
    const QString prefix = PrefixOf(folder, start);
    const std::vector<const TMask*> masks = ExcludingMasks(place);
    auto* const paths = std::any_cast<std::vector<QString>>(&folder.Prepared());
    const std::span<const TFolderEntry> entries = folder.Entries();
    for (std::size_t index = 0; index < entries.size(); ++index) {
        if (FIsStopped())
            return;
        const TFolderEntry& entry = entries[index];
        // The first pattern in list order gets the entry, and later ones in this walk do not see
        // it.
        const auto taker = std::ranges::find_if(inclusions, [&](const TInclusion* one) { return one->Takes(entry); });
        if (taker == inclusions.end() || !IsListable(entry) ||
            std::ranges::any_of(masks, [&](const TMask* mask) { return mask->Matches(entry.Name); }))
            continue;
        // Prepared paths match the entries by index. If they are absent or differ in number, or
        // this one is null, the path is built here instead.
        QString path = paths && paths->size() == entries.size() ? std::move((*paths)[index]) : QString();
        Admit(folder, entry, path.isNull() ? QStringView(prefix) % QStringView(entry.Name) : std::move(path), **taker);
    }
}

void TFileSetSearch::Admit(const TFolder& folder, const TFolderEntry& entry, QString path, TInclusion& inclusion)
{
    // An entry whose status cannot be had is left out without an error.
    const std::optional<TFileStatus> status = folder.StatusOf(entry);
    if (!status)
        return;
    const auto& filters = FSet.FilterList->Items();
    // Only a filter needs the whole status beside the path.
    if (filters.empty())
        return inclusion.Found.push_back({std::move(path), ToFileSetTime(status->Modified), status->Size});
    TFileSetEntry candidate{std::move(path), *status};
    if (std::ranges::all_of(filters, [&](const auto& filter) { return filter->TestMatch(candidate); }))
        inclusion.Found.push_back({std::move(candidate.Path), ToFileSetTime(status->Modified), status->Size});
}

std::vector<TFileRec> TFileSetSearch::TakeFiles()
{
    // One walk gives an entry to the first pattern that takes it, so only separate walks can find it twice.
    const bool mayRepeat = FStarts.size() > 1;
    std::unordered_set<QString> seen;
    std::vector<TFileRec> files;
    for (TInclusion& inclusion : FInclusions) {
        // Taking the list empties it, so a second call returns only what was found since.
        std::vector<TFileRec> found = std::exchange(inclusion.Found, {});
        if (mayRepeat)
            std::erase_if(found, [&](const TFileRec& file) { return !seen.insert(file.Path).second; });
        if (files.empty())
            files = std::move(found);
        else
            std::ranges::move(found, std::back_inserter(files));
    }
    return files;
}

} // namespace Quillax
