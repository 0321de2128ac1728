/*
 * Finds files for actions by mask, by folder, by file set or by exact path. ForEachMatch and
 * ForEachEntry share Walk, which goes through the folders and hands each entry that has a path to
 * the visitor; each supplies its own function for that path. A plain name without recursion takes
 * a shortcut past the walk. Cancellation and a visitor's false both end a walk early.
 */
#include "PlugIns/FileAndMiscPackage/Common/FileSearch.h"

#include "Core/ActionBase/Action.h"
#include "Core/Interfaces/FileSets.h"
#include "Platform/Files/Attributes.h"
#include "Platform/Files/OSError.h"

namespace Quillax {

namespace {

using TPathMaker = std::function<std::optional<TPath>(const TFolder& folder, const TFolderEntry& entry)>;

bool IsCancelled(const TFileSearch& search)
{
    return search.Cancel && search.Cancel->IsSet();
}

bool ShouldEnter(const TFileSearch& search, const TPath& folder)
{
    // An Avoid that cannot be reached excludes nothing and is not compared.
    return (search.EnterHidden || !IsHiddenOrSystem(folder)) &&
           !(search.Avoid.IsReachable() && IsSameFile(folder, search.Avoid));
}

/// Visits the entries for which `pathOf` has a path.
bool Walk(TJQAction& action, const TPath& root, const TFileSearch& search, const TPathMaker& pathOf,
          const TMatchVisitor& visit)
{
    TWalk walk;
    walk.Visit = [&](const TFolder& folder) {
        for (const TFolderEntry& entry : folder.Entries())
            if (auto path = pathOf(folder, entry))
                if (IsCancelled(search) || !visit({{entry, std::move(*path)}, folder.Relative()}))
                    return false;
        // Asked again at the end, so a folder without matches can stop the walk too.
        return !IsCancelled(search);
    };
    walk.ShouldEnter = [&](const TFolder& parent, const TFolderEntry& subfolder) {
        return search.Recurse && ShouldEnter(search, parent.PathOf(subfolder));
    };
    walk.Unreadable = [&](const TPath& folder, int errorCode) {
        if (search.BeforeWarning)
            search.BeforeWarning();
        WarnOfUnreadable(action, folder, errorCode);
    };
    return WalkFolders(root, walk);
}

} // namespace

bool ForEachMatch(TJQAction& action, const QString& specification, const TFileSearch& search,
                  const TMatchVisitor& visit)
{
    const TFileSpec spec(specification);
    if (!spec.HasWildcards() && !search.Recurse) {
        // A name that is not found is no error: the search ran to its end, so the answer is true.
        const std::vector<TFoundFile> found = FindFiles(specification);
        return found.empty() || visit({found.front(), {}, true});
    }
    const auto pathOf = [&](const TFolder& folder, const TFolderEntry& entry) -> std::optional<TPath> {
        if (!spec.Matches(entry.Name))
            return {};
        // A mask without a folder gives relative paths: "*.txt" met in "sub/" yields "sub/a.txt".
        return spec.Prefix().isEmpty() ? TPath::Literal(folder.Relative() + entry.Name) : folder.PathOf(entry);
    };
    return Walk(action, spec.Folder(), search, pathOf, visit);
}

bool ForEachEntry(TJQAction& action, const TPath& folder, const TFileSearch& search, const TMatchVisitor& visit)
{
    // The member function takes the folder as its object and gives a path for each entry, so
    // nothing is filtered out.
    return Walk(action, folder, search, &TFolder::PathOf, visit);
}

void WarnOfUnreadable(TJQAction& action, const TPath& folder, int errorCode)
{
    // A folder that is not there, perhaps removed during the walk, is passed over in silence.
    if (!EOSError(errorCode).IsNotFound())
        action.LogWarning(FileErrorMessage("read directory", folder.Text(), errorCode));
}

std::optional<std::vector<TPath>> FilesOfSet(const TJQAction& action, const QString& fileSetName)
{
    const TAcquiredObject<IJQFileSet> fileSet(action.GetProjectObjectService(), fileSetName, FileSetCategory);
    // Nothing means no such set; an existing set without files gives an empty list.
    if (!fileSet)
        return {};
    const auto files = fileSet->GetFileList();
    std::vector<TPath> paths;
    paths.reserve(files->size());
    for (const TFileRec& file : *files)
        paths.push_back(TPath::Literal(file.Path));
    return paths;
}

std::optional<TFileMatch> FindEntry(const TPath& path)
{
    const auto own = FindStatus(path, TLinks::NoFollow);
    if (!own)
        return {};
    TFileMatch match;
    match.Path = path;
    match.Name = path.Name();
    match.IsLink = own->Kind == TFileKind::Link;
    // Kind is the target's, so a link to a folder counts as a folder with IsLink set. If the
    // target cannot be found, value_or falls back to the link's own kind.
    match.Kind = (match.IsLink ? FindStatus(path) : own).value_or(*own).Kind;
    return match;
}

QString FileSetNotFound(const QString& fileSetName)
{
    return "FileSet \"" + fileSetName + "\" not found.";
}

} // namespace Quillax
