#pragma once

#include "Platform/Files/Descriptor.h"
#include "Platform/Files/FileStatus.h"

#include <any>
#include <functional>
#include <vector>

namespace Quillax {

struct TFolderEntry {
    QString Name;
    QByteArray NativeName;
    TFileKind Kind = TFileKind::File; ///< Of a link's target; `Link` when it has none.
    bool IsLink = false;

    /// A folder, or a link to one.
    bool IsFolder() const { return Kind == TFileKind::Folder; }
    /// A regular file, or a link to one: the only kind that is safe to open.
    bool IsFile() const { return Kind == TFileKind::File; }
};

/// An open folder whose entries were read whole and sorted by bytes, without "." and "..".
class TFolder {
public:
    /// `path` itself may be a link. Nothing when the folder cannot be read; `errno` then says why.
    static std::optional<TFolder> Open(const TPath& path, TLinks links = TLinks::Follow);
    /// Opens a subfolder, never through a link, even one that was put there since the entries were read.
    std::optional<TFolder> Enter(const TFolderEntry& entry) const;

    const TPath& Path() const { return FPath; }
    /// The way from the folder that was opened by path: "" or "sub/deeper/".
    const QString& Relative() const { return FRelative; }
    const std::vector<TFolderEntry>& Entries() const { return FEntries; }
    int Descriptor() const { return FDescriptor.Get(); }

    TPath PathOf(const TFolderEntry& entry) const { return FPath.Child(entry.Name, entry.NativeName); }
    /// Of a link's target, or of the link when it has none. Nothing when the entry has gone. A walk may have read it
    /// with the folder, and then it is not asked again.
    std::optional<TFileStatus> StatusOf(const TFolderEntry& entry) const;
    /// Reads the status of the entries for which `needs` says so, now.
    void ReadStatuses(const std::function<bool(const TFolderEntry& entry)>& needs);
    /// What the walk's `Prepare` made of the folder, which a visitor may take over: empty without one.
    std::any& Prepared() const { return FPrepared; }

private:
    friend struct TFolderReading;

    static std::optional<TFolder> Read(TDescriptor descriptor, TPath path, QString relative);

    TDescriptor FDescriptor;
    TPath FPath;
    QString FRelative;
    std::vector<TFolderEntry> FEntries;
    /// Empty, or one for each entry: nothing for one that was not wanted.
    std::vector<std::optional<TFileStatus>> FStatuses;
    /// Not part of what the folder holds, only carried along for its visitor.
    mutable std::any FPrepared;
};

/// What a walk asks and tells. Only `Visit` is required.
struct TWalk {
    /// Gets each folder before its subfolders. False ends the whole walk.
    std::function<bool(const TFolder& folder)> Visit;
    /// Whether to enter a subfolder. Never asked about a link.
    std::function<bool(const TFolder& parent, const TFolderEntry& subfolder)> ShouldEnter;
    /// A folder that could not be read, which is passed over.
    std::function<void(const TPath& folder, int errorCode)> Unreadable;
    /// Which entries `TFolder::StatusOf` will be asked about, so that their status is read along with the folder.
    /// Unlike the others it is asked on the threads that read ahead, so it must be safe on any thread.
    std::function<bool(const TFolderEntry& entry)> NeedsStatus;
    /// Work on each folder, once its statuses are read, that `Visit` would otherwise do on the walk's own thread, such
    /// as making the entries' paths; the folder keeps the result as `TFolder::Prepared`. It is asked on the threads
    /// that read ahead too.
    std::function<std::any(const TFolder& folder)> Prepare;
};

/// Walks a tree depth first, in sorted order, entering no linked folder below `root`. False when `Visit` ended it.
/// The callbacks are called on this thread, one after another, each folder's `ShouldEnter` for all its subfolders
/// before the first of them is visited; the subfolders to be entered are read ahead on the shared work pool.
bool WalkFolders(const TPath& root, const TWalk& walk);

/// A file specification such as "src/*.cpp", split into its folder and its mask.
class TFileSpec {
public:
    /// A text that names an existing entry is taken literally, wildcard characters included.
    explicit TFileSpec(const QString& text);

    /// "." for a bare mask; never found for an empty specification.
    const TPath& Folder() const { return FFolder; }
    /// The folder as it goes in front of a name: "" or "src/".
    const QString& Prefix() const { return FPrefix; }
    const QString& Mask() const { return FMask; }
    bool HasWildcards() const { return FHasWildcards; }
    bool Matches(QStringView name) const;

private:
    TPath FFolder;
    QString FPrefix;
    QString FMask;
    bool FHasWildcards = false;
};

struct TFoundFile : TFolderEntry {
    TPath Path; ///< The specification's prefix and the name.
};

/// The entries of every kind that match a specification, sorted. Empty when the folder cannot be read. Without
/// wildcards no folder is listed.
std::vector<TFoundFile> FindFiles(const QString& specification);

} // namespace Quillax
