#pragma once

// The local files of an upload: from a folder and a file pattern, from a file set of the project, or from a list
// of paths.

#include "PlugIns/Internet/Ftp/Upload/FtpItem.h"

#include <optional>

namespace Quillax {

class TFTPBaseAction;
struct TFolderEntry;
class TFolder;

class TFtpLocalFiles {
public:
    explicit TFtpLocalFiles(TFTPBaseAction& action) : FAction(action) {}

    /// The entries of `directory` that match `mask`, and with `recursive` those of its subfolders, depth first.
    /// Linked folders are not entered, FIFOs and devices passed over; an item that the action excludes is left out.
    TFTPItemList FromDirectoryAndFileSpec(const TPath& directory, const QString& mask, bool recursive,
                                          const QStringList* exclusions);
    /// Nothing when the project has no file set of that name.
    std::optional<TFTPItemList> FromFileSet(const QString& name);
    /// The paths that exist, with their place below `base`. Paths outside `base` keep their whole folder.
    TFTPItemList FromStringList(const QStringList& paths, const TPath& base);

    /// Local CRCs are computed only when both are set; no action of the package sets them.
    bool ComputeCrcs = false;
    bool CrcsWanted = false;

private:
    std::optional<TFTPItem> ItemOf(const TFolder& folder, const TFolderEntry& entry, const QStringList& place);
    std::int64_t LocalFileCrc(const TFTPItem& item);
    void Added(TFTPItemList& items, TFTPItem item);

    TFTPBaseAction& FAction;
};

} // namespace Quillax
