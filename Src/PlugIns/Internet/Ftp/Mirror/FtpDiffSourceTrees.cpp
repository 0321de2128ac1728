// The source tree of a comparison: every file and folder of the side to be mirrored that the filters let through,
// with what the marking compares (size, time, CRC), and the names passed over so that the other side's namesakes
// are no orphans.

#include "PlugIns/Internet/Ftp/Mirror/FtpDiffSourceTrees.h"

#include "Core/Utils/Files.h"
#include "Platform/Files/Folder.h"
#include "Platform/Files/OSError.h"
#include "Platform/Files/PathText.h"
#include "Platform/Files/ProposedName.h"
#include "PlugIns/Internet/Common/RemoteTreeBounds.h"
#include "Platform/Text/ControlEscape.h"

#include <cstring>

namespace Quillax {

namespace {

/// Builds the source tree of either side.
class TSourceTreeBuilder {
public:
    // Keeps references to both arguments, so they must outlive the builder; the two functions at
    // the end use it within a single expression.
    TSourceTreeBuilder(TFTPDiffBaseAction& action, const TFTPDiffScope& scope) : FAction(action), FScope(scope) {}

    // A root that cannot be opened throws, while a folder further down that cannot be entered just
    // gets a warning. Null therefore means that the walk was stopped, not that reading failed.
    std::unique_ptr<TFTPTreeNode> Local()
    {
        auto root = TFTPTreeNode::Init(FScope.LocalRoot.Text(), FScope.LocalRoot.Text().toUtf8(), false);
        std::optional<TFolder> folder = TFolder::Open(FScope.LocalRoot);
        if (!folder)
            throw EOSError(errno, "Cannot read the local directory " + FScope.LocalRoot.Shown());
        return AddLocal(*root, *folder) ? std::move(root) : nullptr;
    }

    // AddRemote lists whatever folder the connection stands in, so the root is entered first. The
    // change back also runs after a stopped walk, but not when an exception passes through.
    std::unique_ptr<TFTPTreeNode> Remote(IFTPConnectionObject& connection)
    {
        auto root = TFTPTreeNode::Init(FScope.RemoteRoot, FScope.RemoteRoot.toUtf8(), false);
        TFtpClient& client = connection.Client();
        client.ChangeDir(RemotePath(FScope.RemoteRoot, {}));
        // The filters get the remote folder as text with backslashes: below the root "/www", the
        // folder "img" is passed as "/www\img\".
        const bool built = AddRemote(client, *root, {}, ExcludeTrailingPathDelimiter(FScope.RemoteRoot) + "\\");
        client.ChangeDir(RemotePath(FScope.RemoteRoot, {}));
        return built ? std::move(root) : nullptr;
    }

private:
    bool Excluded(const QString& directory, const QString& name, bool isFolder, const QString& root)
    {
        return FAction.ExcludeItem(root, directory, FScope.Extensions, FScope.Exclusions, name, isFolder);
    }

    // Fills `node` from `folder`, depth first. False means stopped and is handed straight up
    // through all levels, where Local drops the partial tree, so a half-read folder is not taken
    // for a complete one.
    bool AddLocal(TFTPTreeNode& node, const TFolder& folder)
    {
        // Asked once per folder, not per file, so a stop during a large folder takes effect at the
        // next folder.
        if (!FAction.CheckNOOPandOperationAborted())
            return false;
        const bool recursive = FScope.Options.Contains(TFTPMirrorOption::Recursive);
        for (const TFolderEntry& entry : folder.Entries()) {
            const bool isFolder = !entry.IsLink && entry.IsFolder();
            // Links are never followed, and pipes or devices are no files to send; what is passed over still
            // exists here, so the other side's namesake is no orphan.
            if (entry.IsLink || (!isFolder && !entry.IsFile()) || (isFolder && !recursive) ||
                Excluded(folder.Path().Text(), entry.Name, isFolder, FScope.LocalRoot.Text())) {
                node.FPassedOver.insert(entry.NativeName);
                continue;
            }
            if (!isFolder) {
                const std::optional<TFileStatus> status = folder.StatusOf(entry);
                // Without a status there is no size or time to compare. The name is still
                // recorded, since the entry was listed and its namesake on the other side must not
                // count as an orphan.
                if (!status) {
                    node.FPassedOver.insert(entry.NativeName);
                    continue;
                }
                PTFTPTreeNode child = node.AddChild(entry.Name, entry.NativeName, true);
                child->FSize = status->Size;
                child->FDate = FileTimeMilliSeconds(status->Modified);
                // The first character of the CRC text is dropped and the rest read as hexadecimal,
                // so digits of 000000FF give 255. Text that does not parse gives 0.
                if (FAction.CheckFileCRC)
                    child->FCRC = std::int64_t(TFileInfo::GetFileCRC(folder.PathOf(entry)).mid(1).toUInt(nullptr, 16));
                continue;
            }
            std::optional<TFolder> sub = folder.Enter(entry);
            if (!sub) {
                FAction.LogWarning("Cannot enter the local directory " + folder.PathOf(entry).Shown() +
                                   "; nothing in it is mirrored.");
                // Recording the folder's own name is enough to cover its whole subtree, as no
                // child node is made for it.
                node.FPassedOver.insert(entry.NativeName);
                continue;
            }
            if (!AddLocal(*node.AddChild(entry.Name, entry.NativeName, false), *sub))
                return false;
        }
        node.SortChildren();
        return true;
    }

    // The client must already stand in the folder of `node`. `parts` holds the path below the root
    // as the server's bytes, for commands; `directory` holds the same place as text, for the
    // filters. Both have to grow together at each level.
    bool AddRemote(TFtpClient& client, TFTPTreeNode& node, const TFtpPathParts& parts, const QString& directory)
    {
        if (!FAction.CheckNOOPandOperationAborted())
            return false;
        if (FAction.LogFiles)
            FAction.LogInfo("Listing Files in [" + ShownEscaped(node.FName) + "]");
        // The whole listing is held before any subfolder is entered, so moving the connection in
        // the loop cannot disturb it. The budget is shared by all levels and so bounds the tree,
        // not a single folder.
        const TFtpListing listing = client.List({}, &FListed);
        const bool recursive = FScope.Options.Contains(TFTPMirrorOption::Recursive);
        for (const TFtpListItem& item : listing.Items) {
            const QByteArray& name = item.Name.Bytes;
            // Tested before the filters, so even a name that they would exclude ends the
            // comparison with an exception instead of being skipped.
            if (!IsSafeProposedName(name))
                throw EFtpError("The server listed a name that cannot be mirrored: " + ShownEscaped(item.Name.Text()));
            const QString text = item.Name.Text();
            // Folder names go to the filter with a trailing backslash, "img" as "img\", while file
            // names go unchanged. An item that is neither folder nor file, such as a link, is
            // passed over.
            if ((item.IsDirectory() && !recursive) || (!item.IsDirectory() && !item.IsFile()) ||
                Excluded(directory, item.IsDirectory() ? text + "\\" : text, item.IsDirectory(), FScope.RemoteRoot)) {
                node.FPassedOver.insert(name);
                continue;
            }
            if (item.IsFile()) {
                PTFTPTreeNode child = node.AddChild(text, name, true);
                child->FSize = item.Size;
                // Stays empty when the listing shows no time. The precision is kept beside it
                // because a listing may show just minutes or days, which limits what a comparison
                // can tell.
                child->FDate = ListedTime(item);
                child->FPrecision = item.Precision;
                // Costs one request to the server for each file; the path is built from the root,
                // so it does not depend on the connection's current folder.
                if (FScope.Options.Contains(TFTPMirrorOption::CheckOnCRC))
                    child->FCRC = std::int64_t(client.Crc(RemotePath(FScope.RemoteRoot, parts, name)));
                continue;
            }
            // A copy, so that the siblings still to come keep the path of this folder.
            TFtpPathParts below = parts;
            below.push_back(name);
            // Comes before the change of folder, so a path that is too deep or too long is refused
            // before the walk goes into it.
            RequireWalkable(below);
            // The path is absolute from the remote root, which is why nothing has to climb back up
            // after a subfolder. A reply error, the server's refusal, costs this folder alone;
            // other exceptions end the walk.
            try {
                client.ChangeDir(RemotePath(FScope.RemoteRoot, below));
            } catch (const EFtpReplyError& error) {
                FAction.LogWarning("Cannot enter the remote directory " +
                                   ShownEscaped(RemotePath(FScope.RemoteRoot, below).Text()) +
                                   "; nothing in it is mirrored. " + error.Message());
                node.FPassedOver.insert(name);
                continue;
            }
            if (!AddRemote(client, *node.AddChild(text, name, false), below, directory + text + "\\"))
                return false;
        }
        node.SortChildren();
        return true;
    }

    /// A server that follows a link loop lists a tree without end: it is refused where it stops being one that
    /// could exist on disk.
    void RequireWalkable(const TFtpPathParts& folder) const
    {
        // Depth is the number of folders below the root, so "a/b" counts as 2.
        RequireRemoteDepth(int(folder.size()), RemotePath(FScope.RemoteRoot, folder).Text());
        const TPath local = LocalPath(FScope.LocalRoot, folder);
        // The length is that of the encoded path in bytes, local root included, so a name with
        // accented letters can count for more than its characters.
        RequireLocalPathLength(std::int64_t(std::strlen(local.Native())), local.Text());
    }

    TFTPDiffBaseAction& FAction;
    const TFTPDiffScope& FScope;
    // Lives as long as the builder, so each tree starts with a fresh budget.
    TListingBudget FListed;
};

} // namespace

std::unique_ptr<TFTPTreeNode> LocalSourceTree(TFTPDiffBaseAction& action, const TFTPDiffScope& scope)
{
    return TSourceTreeBuilder(action, scope).Local();
}

std::unique_ptr<TFTPTreeNode> RemoteSourceTree(TFTPDiffBaseAction& action, IFTPConnectionObject& connection,
                                               const TFTPDiffScope& scope)
{
    return TSourceTreeBuilder(action, scope).Remote(connection);
}

} // namespace Quillax
