#pragma once

// Where actions get the files they work on: a file specification or a file set.

#include "Core/Interfaces/Forward.h"
#include "Platform/Files/Folder.h"

namespace Quillax {

class TEvent;

struct TFileMatch : TFoundFile {
    /// The way from the folder where the search began to the entry's: "" or "sub/deeper/".
    QString Place;
    /// It was asked for by its name, and not met by a wildcard or in a walk.
    bool IsNamed = false;

    /// What can be read or changed as a file. A FIFO, a device and a link that leads nowhere count only when named.
    bool CountsAsFile() const { return IsFile() || (IsNamed && !IsFolder()); }
    /// The same for deleting and moving, which act on a link itself.
    bool CountsAsFileOrLink() const { return CountsAsFile() || Kind == TFileKind::Link; }
};

struct TFileSearch {
    /// Seeks the same mask in every subfolder, after the folder's own entries. Linked folders are never entered.
    bool Recurse = false;
    bool EnterHidden = false;
    /// A subfolder to stay out of, which need not exist yet.
    TPath Avoid = {};
    const TEvent* Cancel = nullptr;
    /// Called before a warning is logged, for a visitor that works ahead and must log what it has done first.
    std::function<void()> BeforeWarning = {};
};

/// False ends the search.
using TMatchVisitor = std::function<bool(const TFileMatch& match)>;

/// Visits the entries of every kind that match, in sorted order. False when it was ended or cancelled.
bool ForEachMatch(TJQAction& action, const QString& specification, const TFileSearch& search,
                  const TMatchVisitor& visit);
/// The same for all that a folder holds.
bool ForEachEntry(TJQAction& action, const TPath& folder, const TFileSearch& search, const TMatchVisitor& visit);
/// The warning of a search that passes over a folder which exists.
void WarnOfUnreadable(TJQAction& action, const TPath& folder, int errorCode);

/// The paths that a file set of the action's project lists now. Nothing when there is no such set.
std::optional<std::vector<TPath>> FilesOfSet(const TJQAction& action, const QString& fileSetName);
/// Exactly that entry, whatever characters its name holds.
std::optional<TFileMatch> FindEntry(const TPath& path);
/// For a set that an action cannot do without.
QString FileSetNotFound(const QString& fileSetName);

} // namespace Quillax
