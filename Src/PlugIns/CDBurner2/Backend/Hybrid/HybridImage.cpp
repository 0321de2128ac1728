/*
 * Keeps the tree of an image in memory and turns it into a stream of blocks. Folders and files
 * become nodes, found by name through their parent, and a file's status is taken when it is added.
 * Measuring and streaming both lay out a copy of the nodes, so the tree itself never receives disc
 * names or block numbers. The stream walks the regions of its layout in order and opens a source
 * only when its first byte is due; a source that no longer matches its remembered status ends the
 * read with an error.
 */
#include "PlugIns/CDBurner2/Backend/Hybrid/HybridImage.h"

#include "PlugIns/CDBurner2/Backend/Hybrid/Layout.h"
#include "PlugIns/CDBurner2/Backend/SourceCheck.h"
#include "PlugIns/CDBurner2/Base/DiscTexts.h"
#include "Platform/Files/Descriptor.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/OSError.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>

namespace Quillax::Hybrid {

namespace {

/// Opens a regular file for reading, or raises with the reason.
TDescriptor OpenSource(const TPath& source, TFileStatus& status)
{
    // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer, and O_NOCTTY keeps a
    // terminal from becoming the controlling one; the kind check below then turns both down.
    const int descriptor = ::open(source.Native(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0)
        throw EDiscError(SysErrorMessage(errno));
    TDescriptor file(descriptor);
    // Taken from the descriptor, not the path, so the status describes the very file that was
    // opened even if the path is renamed meanwhile.
    const auto found = FindStatusAt(descriptor);
    if (!found)
        throw EDiscError(SysErrorMessage(errno));
    if (found->Kind != TFileKind::File)
        throw EDiscError("It is no regular file");
    status = *found;
    return file;
}

/// What the file's data is read by and checked against when the image is written.
void RememberSource(TNode& node, const TFileStatus& status)
{
    node.Size = status.Size;
    node.SourceStatus = status;
}

// The position is FRegion plus FOffset, the bytes of that region already produced, so a read may
// stop at any byte and the next one goes on from there.
class THybridStream : public IImageStream {
public:
    THybridStream(std::vector<TNode> nodes, const TLayoutOptions& options, const std::optional<TNode>& boot)
        : FNodes(std::move(nodes)), FLayout(FNodes, options, boot)
    {}

    int BlockSize() const override { return Hybrid::BlockSize; }
    std::int64_t TotalBlocks() const override { return FLayout.TotalBlocks(); }

    std::int64_t Read(char* buffer, std::int64_t size) override
    {
        std::int64_t produced = 0;
        while (produced < size && FRegion < FLayout.Regions().size()) {
            const TRegion& region = FLayout.Regions()[FRegion];
            const std::int64_t length = std::int64_t(region.Count) * Hybrid::BlockSize;
            // Bounded by what is left of both the buffer and the region: with 4096 bytes wanted
            // and 2048 left in the region, Fill gets 2048 and the loop goes on with the next
            // region.
            const std::int64_t taken = Fill(region, buffer + produced, std::min(size - produced, length - FOffset));
            produced += taken;
            FOffset += taken;
            if (FOffset == length) {
                ++FRegion;
                FOffset = 0;
                // Lets go of the source here, since the next file region opens its own at offset
                // 0.
                FSource = TDescriptor();
            }
        }
        return produced;
    }

private:
    std::int64_t Fill(const TRegion& region, char* buffer, std::int64_t size)
    {
        if (region.Kind == TRegion::TKind::Bytes)
            return CopyBytes(region.Bytes, buffer, size);
        if (region.Kind == TRegion::TKind::UdfEntry) {
            // Made at the region's first byte and kept, because a small buffer may need several
            // calls for the block.
            if (FOffset == 0)
                FEntry = FLayout.UdfEntry(region.Node);
            return CopyBytes(FEntry, buffer, size);
        }
        return ReadData(FLayout.Node(region.Node), buffer, size);
    }

    std::int64_t CopyBytes(const QByteArray& bytes, char* buffer, std::int64_t size) const
    {
        // Past the end of the bytes the clamp gives 0 and the whole request becomes zeros, which
        // is how gaps, having no bytes, are filled. With 100 bytes and a request for 2048 at
        // offset 0, 100 are copied and 1948 cleared.
        const std::int64_t available = std::clamp<std::int64_t>(bytes.size() - FOffset, 0, size);
        std::memcpy(buffer, bytes.constData() + FOffset, std::size_t(available));
        std::memset(buffer + available, 0, std::size_t(size - available));
        return size;
    }

    /// The file as it was when the image was built, then zeros to the end of its last block.
    std::int64_t ReadData(const TNode& node, char* buffer, std::int64_t size)
    {
        // A file of 5000 bytes has a region of 6144, so the last 1144 bytes come from here without
        // touching the source.
        if (FOffset >= node.Size) {
            std::memset(buffer, 0, std::size_t(size));
            return size;
        }
        if (FOffset == 0) {
            try {
                FSource = OpenSource(node.Source, FOpened);
            } catch (const EDiscError& error) {
                throw EDiscError(node.Source.Text() + ": " + error.Message(), DiscCodes::StreamReadFailed);
            }
            // Catches a source that was replaced or altered between being added and being written;
            // FOpened then serves the later reads of the same file.
            if (!IsSameSource(node.SourceStatus, FOpened))
                throw EDiscError(ChangedSourceText(node.Source.Text()), DiscCodes::StreamReadFailed);
        }
        // The open found the size that the node remembers.
        return ReadUnchangedSource(FSource.Get(), FOpened, FOffset, buffer, size, node.Source, &ChangedSourceText);
    }

    // Has to stay ahead of FLayout, which is built on a reference to this vector and writes into
    // it: members are initialised in the order of their declaration.
    std::vector<TNode> FNodes;
    TLayout FLayout;
    std::size_t FRegion = 0;
    std::int64_t FOffset = 0;
    TDescriptor FSource;
    TFileStatus FOpened; ///< FSource at its open
    QByteArray FEntry;
};

} // namespace

// Node 0 is the root. FChildren[i] maps the names inside FNodes[i], so the two vectors have to
// grow together.
THybridImage::THybridImage(const TImageOptions& options) : FOptions(options), FNow(std::chrono::system_clock::now())
{
    TNode root;
    root.IsFolder = true;
    root.Modified = root.Accessed = root.Created = FNow;
    FNodes.push_back(root);
    FChildren.emplace_back();
}

// An empty path gives the root, 0. Names are compared exactly, so "Docs" does not find "docs".
int THybridImage::FindFolder(const QStringList& path) const
{
    int folder = 0;
    for (const QString& name : path) {
        const auto found = FChildren[std::size_t(folder)].find(name);
        if (found == FChildren[std::size_t(folder)].end() || !FNodes[std::size_t(found->second)].IsFolder)
            return -1;
        folder = found->second;
    }
    return folder;
}

// The caller has checked that the name is free: emplace would keep the older entry while Children
// gained a second one. The push may move the nodes, so no reference to one should be held across
// this call.
int THybridImage::AddNode(int parent, TNode node)
{
    const int index = int(FNodes.size());
    node.Parent = parent;
    FChildren[std::size_t(parent)].emplace(node.Name, index);
    FNodes[std::size_t(parent)].Children.push_back(index);
    FNodes.push_back(std::move(node));
    FChildren.emplace_back();
    return index;
}

TAddOutcome THybridImage::AddFolder(const QStringList& path, QString& error)
{
    if (path.isEmpty())
        return TAddOutcome::Exists;
    // Missing parents are not made: for a\b, the folder a has to be added first.
    const int parent = FindFolder(path.mid(0, path.size() - 1));
    if (parent < 0) {
        error = "No folder " + path.mid(0, path.size() - 1).join(u'\\') + " in the image";
        return TAddOutcome::Failed;
    }
    if (const auto found = FChildren[std::size_t(parent)].find(path.last());
        found != FChildren[std::size_t(parent)].end()) {
        if (FNodes[std::size_t(found->second)].IsFolder)
            return TAddOutcome::Exists;
        error = "A file of the image has the name " + path.last();
        return TAddOutcome::Failed;
    }
    TNode folder;
    folder.Name = path.last();
    folder.IsFolder = true;
    folder.Modified = folder.Accessed = folder.Created = FNow;
    AddNode(parent, std::move(folder));
    return TAddOutcome::Added;
}

TAddOutcome THybridImage::AddFile(const QStringList& folder, const QString& name, const TPath& source, QString& error)
{
    const int parent = FindFolder(folder);
    if (parent < 0) {
        error = "No folder " + folder.join(u'\\') + " in the image";
        return TAddOutcome::Failed;
    }
    // A folder of that name counts too.
    if (FChildren[std::size_t(parent)].contains(name)) {
        error = "The image holds " + name + " already";
        return TAddOutcome::Exists;
    }
    TFileStatus status;
    try {
        // The descriptor is dropped at once; the open shows that the file can be read now and
        // yields the status that the stream compares later.
        OpenSource(source, status);
    } catch (const EDiscError& failure) {
        error = failure.Message();
        return TAddOutcome::Failed;
    }
    TNode file;
    file.Name = name;
    file.Source = source;
    RememberSource(file, status);
    Stamp(file, status);
    AddNode(parent, std::move(file));
    return TAddOutcome::Added;
}

void THybridImage::TakeFolderTimes(const QStringList& path, const TPath& source)
{
    // An unknown folder, or a source without a status, leaves the times as they were.
    if (const int folder = FOptions.PreserveTimes ? FindFolder(path) : -1; folder >= 0)
        if (const auto status = FindStatus(source))
            Stamp(FNodes[std::size_t(folder)], *status);
}

void THybridImage::Stamp(TNode& node, const TFileStatus& source) const
{
    if (FOptions.PreserveTimes) {
        node.Modified = source.Modified;
        node.Accessed = source.Accessed;
        node.Created = source.Created;
    } else {
        node.Modified = node.Accessed = node.Created = FNow;
    }
}

// Unlike in AddFile, a failure leaves here as an EDiscError. FBoot is set last, so it then keeps
// its earlier value.
void THybridImage::SetBootImage(const TPath& source)
{
    TFileStatus status;
    OpenSource(source, status);
    TNode boot;
    boot.Source = source;
    RememberSource(boot, status);
    FBoot = boot;
}

TLayoutOptions THybridImage::LayoutOptions() const
{
    // Filled by position, so the order has to follow the fields of TLayoutOptions.
    return {FOptions.VolumeName, bool(FOptions.FileSystems & fsISO9660), bool(FOptions.FileSystems & fsJoliet),
            bool(FOptions.FileSystems & fsUDF), FNow};
}

std::unique_ptr<IImageStream> THybridImage::OpenStream() const
{
    // The stream owns its copies, so entries added later do not reach a stream that is already
    // open.
    return std::make_unique<THybridStream>(FNodes, LayoutOptions(), FBoot);
}

std::int64_t THybridImage::MeasureBlocks()
{
    // The layout writes into the vector it is given, hence the copy; NameChanges then reads the
    // Joliet names from it. Until this has run, ChangedNames is empty.
    std::vector<TNode> nodes = FNodes;
    const TLayout layout(nodes, LayoutOptions(), FBoot);
    FChanges = NameChanges(nodes);
    return layout.TotalBlocks();
}

std::vector<TNameChange> THybridImage::NameChanges(const std::vector<TNode>& nodes) const
{
    std::vector<TNameChange> changes;
    for (std::size_t index = 1; index < nodes.size(); ++index) {
        const TNode& node = nodes[index];
        QStringList forms;
        if ((FOptions.FileSystems & fsJoliet) && node.JolietName != node.Name)
            forms.append(node.JolietName);
        // When Joliet and UDF arrive at the same altered name, it is listed once.
        if (const QString udf = UdfFittingName(node.Name); udf != node.Name && !forms.contains(udf))
            forms.append(udf);
        if (!forms.isEmpty())
            changes.push_back({node.Name, forms.join(u", ")});
    }
    return changes;
}

} // namespace Quillax::Hybrid
