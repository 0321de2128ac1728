// The two target sides of a comparison: a local folder, read without following a link, and the server's, listed
// within one listing budget.

#include "PlugIns/Internet/Ftp/Mirror/FtpDiffTargets.h"

#include "Core/Utils/Files.h"
#include "Platform/Files/Folder.h"
#include "Platform/Files/ProposedName.h"
#include "PlugIns/Internet/Common/RemoteTreeBounds.h"
#include "Platform/Text/ControlEscape.h"

namespace Quillax {

namespace {

// Keeps nothing but the root between calls: Contents walks down from it each time, so the folders
// can be asked for in any order.
class TLocalTarget : public TFTPTargetSide {
public:
    explicit TLocalTarget(TPath root) : FRoot(std::move(root)) {}

    std::optional<TFTPTargetFolder> Contents(const TFtpPathParts& parts) override
    {
        // Each level is entered without following a link, so that a link in the target never leads the
        // comparison (or, later, the deletion of orphans) outside it.
        std::optional<TFolder> folder = TFolder::Open(FRoot);
        // Names are matched by their native bytes. A part that is missing, a link or not a folder
        // ends the walk with nothing; the test at the top catches a root or parent that failed to
        // open, and the one after the loop catches the last folder.
        for (const QByteArray& part : parts) {
            if (!folder)
                return std::nullopt;
            const auto& entries = folder->Entries();
            const auto found = std::ranges::find(entries, part, &TFolderEntry::NativeName);
            if (found == entries.end() || found->IsLink || !found->IsFolder())
                return std::nullopt;
            folder = folder->Enter(*found);
        }
        if (!folder)
            return std::nullopt;
        TFTPTargetFolder contents;
        for (const TFolderEntry& entry : folder->Entries()) {
            // The link test comes first, so a link is reported as a link whatever kind the entry
            // itself gives.
            TFTPTargetEntry target{.Name = entry.NativeName, .Kind = entry.IsLink ? TFileKind::Link : entry.Kind};
            // A file whose status cannot be read stays in the result with the defaults, size -1
            // and no date, so its name is still known to exist.
            if (target.Kind == TFileKind::File)
                if (const auto status = folder->StatusOf(entry)) {
                    target.Size = status->Size;
                    target.Date = FileTimeMilliSeconds(status->Modified);
                }
            contents.emplace(entry.NativeName, target);
        }
        return contents;
    }

    std::int64_t Crc(const TFtpPathParts& folder, const QByteArray& name) override
    {
        // Same reading of the CRC text as for the source tree: first character dropped, the rest
        // hexadecimal, 0 when it does not parse.
        return std::int64_t(TFileInfo::GetFileCRC(LocalPath(FRoot, folder, name)).mid(1).toUInt(nullptr, 16));
    }

    QString Describe(const TFtpPathParts& folder) const override { return LocalPath(FRoot, folder).Text(); }
    bool IsRemote() const override { return false; }

private:
    TPath FRoot;
};

// Contents moves the connection into the folder it lists and leaves it there, so a caller cannot
// count on the current folder afterwards. Crc builds its path from the root and is not affected.
// The client is held by reference and must outlive this object.
class TRemoteTarget : public TFTPTargetSide {
public:
    TRemoteTarget(TFtpClient& client, QString root, bool crc) : FClient(client), FRoot(std::move(root)), FCrc(crc) {}

    std::optional<TFTPTargetFolder> Contents(const TFtpPathParts& parts) override
    {
        // Just a refusal by reply counts as a folder that cannot be read. A lost connection or a
        // failing listing passes on to the caller, so it is not mistaken for a missing folder.
        try {
            FClient.ChangeDir(RemotePath(FRoot, parts));
        } catch (const EFtpReplyError&) {
            return std::nullopt;
        }
        TFTPTargetFolder contents;
        for (const TFtpListItem& item : FClient.List({}, &FListed).Items) {
            if (!IsSafeProposedName(item.Name.Bytes))
                throw EFtpError("The server listed a name that cannot be mirrored: " + ShownEscaped(item.Name.Text()));
            // The order decides: folder, then file, then link, and what is left is special.
            const TFileKind kind = item.IsDirectory()                ? TFileKind::Folder
                                   : item.IsFile()                   ? TFileKind::File
                                   : item.Kind == TFtpItemKind::Link ? TFileKind::Link
                                                                     : TFileKind::Special;
            // The map keeps the first entry when a server lists the same name twice. The date is
            // empty where the listing shows none.
            contents.emplace(item.Name.Bytes, TFTPTargetEntry{.Name = item.Name.Bytes,
                                                              .Kind = kind,
                                                              .Size = item.Size,
                                                              .Date = ListedTime(item),
                                                              .Precision = item.Precision});
        }
        return contents;
    }

    std::int64_t Crc(const TFtpPathParts& folder, const QByteArray& name) override
    {
        // Without the flag no request is sent and -1 comes back.
        return FCrc ? std::int64_t(FClient.Crc(RemotePath(FRoot, folder, name))) : -1;
    }

    QString Describe(const TFtpPathParts& folder) const override { return RemotePath(FRoot, folder).Text(); }
    bool IsRemote() const override { return true; }

private:
    TFtpClient& FClient;
    QString FRoot;
    bool FCrc;
    // Shared by all calls to Contents, so it bounds the whole comparison.
    TListingBudget FListed;
};

} // namespace

std::unique_ptr<TFTPTargetSide> LocalTargetSide(TPath root)
{
    return std::make_unique<TLocalTarget>(std::move(root));
}

std::unique_ptr<TFTPTargetSide> RemoteTargetSide(TFtpClient& client, QString root, bool crc)
{
    return std::make_unique<TRemoteTarget>(client, std::move(root), crc);
}

} // namespace Quillax
