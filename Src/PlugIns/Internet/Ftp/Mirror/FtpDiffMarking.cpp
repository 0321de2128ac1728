// Which files of the source differ from the target's (by CRC, size or a newer time, as the options say), which
// folders are new, and which of the target's entries have no source: the orphans.

#include "PlugIns/Internet/Ftp/Mirror/FtpDiffMarking.h"

#include "Platform/Files/PathText.h"
#include "Platform/Text/ControlEscape.h"
#include "PlugIns/Internet/Common/RemoteTreeBounds.h"

namespace Quillax {

namespace {

class TDifferenceMarker {
public:
    TDifferenceMarker(TFTPDiffBaseAction& action, const TFTPDiffScope& scope, TFTPTargetSide& target)
        : FAction(action), FScope(scope), FTarget(target)
    {}

    bool Mark(TFTPTreeNode& root)
    {
        const std::optional<TFTPTargetFolder> contents = FTarget.Contents({});
        if (!contents)
            throw EFtpError("Cannot read the target directory " + ShownEscaped(FTarget.Describe({})));
        root.UpdateDifference(TFTPItemDiff::tfaUnchanged);
        return MarkFolder(root, {}, *contents);
    }

private:
    bool Has(TFTPMirrorOption option) const { return FScope.Options.Contains(option); }

    bool MarkFolder(TFTPTreeNode& folder, const TFtpPathParts& parts, const TFTPTargetFolder& contents)
    {
        for (std::size_t index = 0; index < folder.FChildren.size(); ++index) {
            TFTPTreeNode& child = *folder.FChildren[index];
            const auto found = contents.find(child.FBytes);
            if (child.FIsFile)
                child.UpdateDifference(found != contents.end() && found->second.Kind == TFileKind::File &&
                                               !Differs(child, found->second, parts)
                                           ? TFTPItemDiff::tfaUnchanged
                                           : TFTPItemDiff::tfaChanged);
            else if (found == contents.end() || found->second.Kind != TFileKind::Folder)
                child.UpdateDifferenceAndChildrens(TFTPItemDiff::tfaChanged);
            else if (!MarkSubfolder(child, parts))
                return false;
            if (!FAction.CheckNOOPandOperationAborted())
                return false;
        }
        if (Has(TFTPMirrorOption::RemoveOrphans))
            AddOrphans(folder, parts, contents);
        return true;
    }

    bool MarkSubfolder(TFTPTreeNode& child, const TFtpPathParts& parts)
    {
        TFtpPathParts below = parts;
        below.push_back(child.FBytes);
        const std::optional<TFTPTargetFolder> sub = FTarget.Contents(below);
        if (!sub) {
            // Whatever lies in there is left alone: nothing sent, nothing deleted.
            FAction.LogWarning("Cannot enter the directory " + ShownEscaped(FTarget.Describe(below)) +
                               "; nothing in it is mirrored.");
            child.UpdateDifferenceAndChildrens(TFTPItemDiff::tfaUnchanged);
            return true;
        }
        child.UpdateDifference(TFTPItemDiff::tfaUnchanged);
        return MarkFolder(child, below, *sub);
    }

    bool Differs(const TFTPTreeNode& source, const TFTPTargetEntry& target, const TFtpPathParts& parts)
    {
        if (Has(TFTPMirrorOption::CheckOnCRC)) {
            const auto low = [](std::int64_t crc) { return std::uint32_t(std::uint64_t(crc)); };
            const std::int64_t targetCrc = FTarget.Crc(parts, target.Name);
            if (low(source.FCRC) != 0xFFFFFFFFu && low(targetCrc) != 0xFFFFFFFFu && low(source.FCRC) != low(targetCrc))
                return true;
        }
        if (Has(TFTPMirrorOption::CheckOnSize) && source.FSize != target.Size)
            return true;
        if (Has(TFTPMirrorOption::CheckOnDate) && source.FDate && target.Date)
            return SourceIsNewer(source, target);
        return false;
    }

    bool SourceIsNewer(const TFTPTreeNode& source, const TFTPTargetEntry& target) const
    {
        if (FScope.Operation == TFTPMirrorOperation::moRemoteToLocal) {
            // The download stamped the local file with the server's own listed time: no skew between them.
            return *source.FDate > CutToPrecision(*target.Date, source.FPrecision);
        }
        const std::int64_t remote = *target.Date - FScope.ServerTimeSkew * 1000;
        return CutToPrecision(*source.FDate, target.Precision) > remote;
    }

    void AddOrphans(TFTPTreeNode& folder, const TFtpPathParts& parts, const TFTPTargetFolder& contents)
    {
        // What the source has, under its exact name or passed over, pairs first; the leftovers on both sides then
        // pair without regard to case. Only a target name that pairs with nothing is an orphan.
        QSet<QByteArray> paired = folder.FPassedOver;
        for (const auto& child : folder.FChildren)
            paired.insert(child->FBytes);
        QStringList sourceLeft;
        for (const QByteArray& name : paired)
            if (!contents.contains(name))
                sourceLeft += QString::fromUtf8(name);
        bool added = false;
        for (const auto& [name, entry] : contents) {
            if (paired.contains(name) || !Deletable(entry) || Excluded(parts, entry))
                continue;
            const QString text = QString::fromUtf8(name);
            const auto twin = std::ranges::find_if(
                sourceLeft, [&text](const QString& source) { return source.compare(text, Qt::CaseInsensitive) == 0; });
            if (twin != sourceLeft.end()) {
                sourceLeft.erase(twin);
                continue;
            }
            folder.AddChild(OrphanNode(parts, entry));
            added = true;
        }
        if (added)
            folder.SortChildren();
    }

    /// What the filters leave out is left alone on the target too, whether the source has it or not.
    bool Excluded(const TFtpPathParts& parts, const TFTPTargetEntry& entry)
    {
        const bool folder = entry.Kind == TFileKind::Folder;
        const QString root = FTarget.Describe({});
        QString directory = FTarget.Describe(parts);
        QString name = QString::fromUtf8(entry.Name);
        if (FTarget.IsRemote()) {
            directory = ExcludeTrailingPathDelimiter(directory) + "\\";
            if (folder)
                name += "\\";
        }
        return FAction.ExcludeItem(root, directory, FScope.Extensions, FScope.Exclusions, name, folder);
    }

    bool Deletable(const TFTPTargetEntry& entry) const
    {
        // A run that is not recursive leaves every subfolder alone; pipes and devices are never ours to remove.
        if (entry.Kind == TFileKind::Folder)
            return Has(TFTPMirrorOption::Recursive);
        return entry.Kind != TFileKind::Special;
    }

    std::unique_ptr<TFTPTreeNode> OrphanNode(const TFtpPathParts& parts, const TFTPTargetEntry& entry)
    {
        auto node = TFTPTreeNode::Init(QString::fromUtf8(entry.Name), entry.Name, entry.Kind != TFileKind::Folder);
        node->FSize = entry.Size;
        node->FDate = entry.Date;
        node->UpdateDifference(TFTPItemDiff::tfaOrphaned);
        if (entry.Kind != TFileKind::Folder)
            return node;
        TFtpPathParts below = parts;
        below.push_back(entry.Name);
        // Nothing on this side bounds an orphan folder: a server that follows a link loop lists one without end.
        if (FTarget.IsRemote())
            RequireRemoteDepth(int(below.size()), FTarget.Describe(below));
        const std::optional<TFTPTargetFolder> contents = FTarget.Contents(below);
        if (!contents)
            throw EFtpError("File/Folder not found [" + ShownEscaped(FTarget.Describe(below)) + "]");
        for (const auto& [name, inner] : *contents)
            if (inner.Kind != TFileKind::Special)
                node->AddChild(OrphanNode(below, inner));
        node->SortChildren();
        return node;
    }

    TFTPDiffBaseAction& FAction;
    const TFTPDiffScope& FScope;
    TFTPTargetSide& FTarget;
};

} // namespace

bool MarkDifferences(TFTPDiffBaseAction& action, const TFTPDiffScope& scope, TFTPTargetSide& target, TFTPTreeNode& root)
{
    return TDifferenceMarker(action, scope, target).Mark(root);
}

} // namespace Quillax
