#pragma once

#include "Core/Interfaces/ActionTypes.h"
#include "Core/Interfaces/FileSets.h"
#include "Core/Utils/Masks.h"
#include "Platform/Files/Folder.h"

namespace Quillax {

class TJQFileSetObject;

/// One pass over the disk for a prepared file set. Include patterns that start in the same folder share a walk.
///
/// A "place" here is a relative folder path with "/" at both ends: "/" or "/src/sub/".
class TFileSetSearch {
public:
    TFileSetSearch(const TJQFileSetObject& set, std::function<bool()> isStopped);

    /// Raises what a filter raises.
    void Run();
    /// What has been found so far, pattern by pattern, each entry once.
    std::vector<TFileRec> TakeFiles();

private:
    /// A pattern's text taken apart. At most one of the two places is given.
    struct TPatternParts {
        explicit TPatternParts(const QString& text);

        QString Rooted;   ///< Right below the base folder.
        QString Fragment; ///< At any depth.
        QString Mask;
    };

    struct TInclusion : TPatternParts {
        bool Recurse;
        TIncludedAttributes Kinds;
        std::vector<TFileRec> Found;

        bool Examines(const QString& place) const;
        bool Takes(const TFolderEntry& entry) const;
    };

    /// Without a mask it prunes folders; with one it drops entries.
    struct TExclusion : TPatternParts {
        std::optional<TMask> Matcher;

        bool Names(const QString& place) const;
    };

    using TInclusions = std::vector<TInclusion*>;

    void Walk(const QString& start, const TInclusions& inclusions);
    bool ShouldEnter(const TFolder& parent, const TFolderEntry& subfolder) const;
    /// Neither a special file nor one of a blank name, which a set never lists.
    static bool IsListable(const TFolderEntry& entry);
    /// Whether an entry passes the kinds and masks of one of `inclusions`; the place and the exclusions are not asked.
    static bool MayTake(const TFolderEntry& entry, const TInclusions& inclusions);
    /// Those of `inclusions` that look into a folder.
    static TInclusions ExaminingAt(const TFolder& folder, TInclusions inclusions);
    /// Where the entries of a folder go in the paths of the set, such as "base/src/".
    QString PrefixOf(const TFolder& folder, const QString& start) const;
    /// The path of each entry that one of `inclusions` may take, in their order, the others empty. Safe on any thread.
    std::vector<QString> PathsOf(const TFolder& folder, const QString& start, const TInclusions& inclusions) const;
    void Examine(const TFolder& folder, const QString& start, TInclusions inclusions);
    /// The masks that drop entries at a place, which is taken from the base folder.
    std::vector<const TMask*> ExcludingMasks(const QString& place) const;
    void Admit(const TFolder& folder, const TFolderEntry& entry, QString path, TInclusion& inclusion);

    const TJQFileSetObject& FSet;
    std::function<bool()> FIsStopped;
    TPath FBase;
    std::vector<TInclusion> FInclusions;
    std::vector<TExclusion> FExclusions;
    QStringList FStarts;
};

} // namespace Quillax
