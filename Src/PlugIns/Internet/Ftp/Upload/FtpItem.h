#pragma once

// One local or remote file or folder of an upload list, with its place below the list's base folder.

#include "Platform/Files/Path.h"
#include "Platform/Time/DateTime.h"

#include <QStringList>

#include <cstdint>
#include <vector>

namespace Quillax {

enum class TFTPItemType { itLocalFile, itLocalDir, itRemoteFile, itRemoteDir };

/// The place below the base is kept as components: "|" and "\" are legal in names here, so no separator could be.
struct TFTPItem {
    TFTPItemType ItemType = TFTPItemType::itLocalFile;
    QString Name;
    TPath FullPath;
    /// The folders from the base down to the item's folder; a folder item ends with its own name.
    QStringList Folder;
    std::int64_t CRC = -1;
    std::int64_t Size = 0;
    TDateTime Date; ///< The last write, local.

    bool IsFile() const { return ItemType == TFTPItemType::itLocalFile || ItemType == TFTPItemType::itRemoteFile; }
    bool IsDir() const { return ItemType == TFTPItemType::itLocalDir || ItemType == TFTPItemType::itRemoteDir; }
    bool IsRemote() const { return ItemType == TFTPItemType::itRemoteFile || ItemType == TFTPItemType::itRemoteDir; }
    /// How deep the item's folder lies: 1 at the base.
    int PathDepth() const { return int(Folder.size()) + 1; }
    /// For logs: "|sub|name", or "|sub|" for a folder.
    QString RelativePathPiped() const;
    /// The item's folder: "|sub|".
    QString PathPiped() const;
    /// A file's name; empty for a folder.
    QString FileNamePiped() const { return IsFile() ? Name : QString(); }
};

using TFTPItemList = std::vector<TFTPItem>;

/// The upload order: folder by folder, case-blind, a folder's own files before those of its subfolders.
int CompareRelativePaths(const TFTPItem& a, const TFTPItem& b);
void SortByRelativePath(TFTPItemList& items);

} // namespace Quillax
