/*
 * Gathers local files and folders into upload items, from a folder walk with a mask, from a named
 * file set or from a list of paths. A file set is turned into a path list and takes the same way
 * as one. Each item gets its folder components, size, time and, if wanted, a CRC. Entries that do
 * not qualify are passed over without an error. The action supplies the abort signal, the
 * exclusions of the folder walk and the log.
 */
#include "PlugIns/Internet/Ftp/Upload/LocalFileLists.h"

#include "Core/Interfaces/FileSets.h"
#include "Platform/Crypto/Digest.h"
#include "Platform/Files/Folder.h"
#include "Platform/Files/Stream.h"
#include "Platform/Files/PathText.h"
#include "Platform/Files/Wildcard.h"
#include "PlugIns/Internet/Ftp/Actions/FtpBaseAction.h"

namespace Quillax {

namespace {

// A list of 250000 items reports its size twice, at 100000 and at 200000.
constexpr std::size_t ListSizeStep = 100000;

/// Over large blocks, never the whole file at once.
std::uint32_t FileCrc(const TPath& path)
{
    TFileStream file(path);
    QByteArray block(1 << 20, Qt::Uninitialized);
    std::uint32_t crc = 0;
    // The running value goes back in with each block, so the result equals one pass over the whole
    // file. Only the bytes really read are counted in, which makes short reads harmless; a read of
    // 0 ends the loop.
    while (const std::int64_t read = file.Read(block.data(), block.size()))
        crc = Crc32(QByteArrayView(block.constData(), read), crc);
    return crc;
}

QStringList FolderComponents(const QString& relative)
{
    // Empty parts are skipped, so "a//b/" gives [a, b] and an empty text gives no components.
    return relative.split(u'/', Qt::SkipEmptyParts);
}

} // namespace

std::optional<TFTPItem> TFtpLocalFiles::ItemOf(const TFolder& folder, const TFolderEntry& entry,
                                               const QStringList& place)
{
    // A linked folder is never entered nor made on the server; a FIFO or device is never opened.
    if (!(entry.IsFile() || (entry.IsFolder() && !entry.IsLink)))
        return {};
    // An entry whose status cannot be had is left out and does not fail the list.
    const std::optional<TFileStatus> status = folder.StatusOf(entry);
    if (!status)
        return {};
    TFTPItem item;
    item.ItemType = entry.IsFolder() ? TFTPItemType::itLocalDir : TFTPItemType::itLocalFile;
    item.Name = entry.Name;
    item.FullPath = folder.PathOf(entry);
    item.Folder = place;
    // A folder "b" found in [a] gets [a, b], since a folder item's place ends with its own name.
    if (item.IsDir())
        item.Folder.append(entry.Name);
    item.Size = item.IsFile() ? status->Size : 0;
    item.Date = FileTimeToDateTime(status->Modified);
    item.CRC = LocalFileCrc(item);
    return item;
}

// A CRC has 32 bits and is held in 64, so -1 can never be a real one. A file that cannot be read
// is logged and stays in the list with -1.
std::int64_t TFtpLocalFiles::LocalFileCrc(const TFTPItem& item)
{
    if (!ComputeCrcs || !CrcsWanted || item.ItemType != TFTPItemType::itLocalFile)
        return -1;
    try {
        return std::int64_t(FileCrc(item.FullPath));
    } catch (const std::exception& error) {
        FAction.LogError("Unable to get CRC for local file. " + item.FullPath.Shown() + "\r\n" + MessageOf(error));
        return -1;
    }
}

void TFtpLocalFiles::Added(TFTPItemList& items, TFTPItem item)
{
    items.push_back(std::move(item));
    if (items.size() % ListSizeStep == 0)
        FAction.LogInfo("List Size: " + QString::number(items.size()));
}

TFTPItemList TFtpLocalFiles::FromDirectoryAndFileSpec(const TPath& directory, const QString& mask, bool recursive,
                                                      const QStringList* exclusions)
{
    TFTPItemList items;
    const QStringList none;
    try {
        TWalk walk;
        // Neither the mask nor an exclusion keeps the walk out of a folder. With "*.txt" a folder
        // "docs" is not listed, yet docs/a.txt is, with the place [docs].
        walk.ShouldEnter = [&](const TFolder&, const TFolderEntry&) { return recursive; };
        walk.Visit = [&](const TFolder& folder) {
            // Asked once per folder, so a folder that has been started is finished first.
            if (FAction.CheckOperationAborted())
                return false;
            const QStringList place = FolderComponents(folder.Relative());
            for (const TFolderEntry& entry : folder.Entries()) {
                if (!MatchesWildcard(entry.Name, mask.isEmpty() ? u"*"_s : mask))
                    continue;
                std::optional<TFTPItem> item = ItemOf(folder, entry, place);
                if (item && !FAction.ExcludeItem(*item, exclusions ? *exclusions : none))
                    Added(items, std::move(*item));
            }
            return true;
        };
        WalkFolders(directory, walk);
    } catch (...) {
        // The size reached is logged for the reader of the failure; the partial list is lost with
        // the exception.
        FAction.LogInfo("List Size: " + QString::number(items.size()));
        throw;
    }
    return items;
}

// No value means that the service or the file set is missing. A file set without files gives an
// empty list instead.
std::optional<TFTPItemList> TFtpLocalFiles::FromFileSet(const QString& name)
{
    const auto service = FAction.GetProjectObjectService();
    if (!service)
        return {};
    const TAcquiredObject<IJQFileSet> fileSet(service, name, FileSetCategory);
    if (!fileSet)
        return {};
    QStringList paths;
    for (const TFileRec& file : *fileSet->GetFileList())
        paths.append(file.Path);
    return FromStringList(paths, ExcludeTrailingPathDelimiter(fileSet->GetExpandedBaseDirectory()));
}

TFTPItemList TFtpLocalFiles::FromStringList(const QStringList& paths, const TPath& base)
{
    TFTPItemList items;
    // The closing slash keeps a base "/src" from claiming "/src2/a.txt".
    const QString baseText = base.Text().endsWith(u'/') ? base.Text() : base.Text() + '/';
    for (const QString& text : paths) {
        // The path names the entry exactly as it stands: "*" in a real name is no wildcard.
        const TPath path = TPath::Literal(text);
        // The link itself is looked at first, so that one leading to a folder, or to nothing, can
        // be told apart and dropped. A link to a file is kept.
        const std::optional<TFileStatus> status = FindStatus(path, TLinks::NoFollow);
        if (!status || !(status->Kind == TFileKind::File || status->Kind == TFileKind::Folder ||
                         (status->Kind == TFileKind::Link && FileExists(path))))
            continue;
        TFTPItem item;
        const bool isFolder = status->Kind == TFileKind::Folder;
        item.ItemType = isFolder ? TFTPItemType::itLocalDir : TFTPItemType::itLocalFile;
        item.Name = path.Name();
        item.FullPath = path;
        // With base "/src", the file /src/a/b.txt has the parent "/src/a" and the place "a". A
        // file directly in the base has the parent "/src"; cutting five characters from that
        // leaves nothing, so its place is empty.
        const QString parent = path.Parent().Text();
        // Below the base the place is relative; a file outside it keeps its whole folder.
        const QString relative = (parent + '/').startsWith(baseText) ? parent.mid(baseText.size()) : parent;
        item.Folder = FolderComponents(relative);
        if (isFolder)
            item.Folder.append(item.Name);
        // For a link to a file, size and time are those of the file it leads to, since that is
        // what gets uploaded.
        const TFileStatus followed = status->Kind == TFileKind::Link ? StatusOf(path) : *status;
        item.Size = isFolder ? 0 : followed.Size;
        item.Date = FileTimeToDateTime(followed.Modified);
        item.CRC = LocalFileCrc(item);
        Added(items, std::move(item));
    }
    return items;
}

} // namespace Quillax
