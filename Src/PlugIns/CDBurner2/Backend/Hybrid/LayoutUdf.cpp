// The UDF parts of a layout: the volume descriptor sequence, the integrity sequence, the file set, file entries and
// file identifiers.

#include "PlugIns/CDBurner2/Backend/Hybrid/Layout.h"
#include "PlugIns/CDBurner2/Backend/Hybrid/LayoutParts.h"

#include <algorithm>

namespace Quillax::Hybrid {

using namespace Parts;

// Adds up what UdfIdentifiers will write, before the blocks are known. The two must round alike:
// each identifier is 38 bytes plus the name, rounded up to a multiple of four, so a 12-byte name
// gives (38 + 12 + 3) & ~3 = 52 and the parent's empty name gives 40. The padding to a whole
// block, which UdfIdentifiers adds, is not counted here.
std::uint32_t TLayout::UdfIdentifiersSize(int folder) const
{
    std::uint32_t size = 40; // the parent's identifier
    for (const int child : FNodes[std::size_t(folder)].Children)
        size += (38 + std::uint32_t(UdfFileName(FNodes[std::size_t(child)].Name).size()) + 3) & ~3u;
    return size;
}

// The parent's identifier comes first, then the children in their order in the node. The root has
// Parent -1, which becomes 0, so its parent identifier points back to the root itself.
QByteArray TLayout::UdfIdentifiers(int folder) const
{
    const TNode& self = FNodes[std::size_t(folder)];
    const TNode& parent = FNodes[std::size_t(std::max(self.Parent, 0))];
    QByteArray bytes;
    const auto add = [&](const TNode& target, unsigned characteristics, const QByteArray& name) {
        const int size = (38 + int(name.size()) + 3) & ~3;
        TBytes identifier(size);
        // File version 1. No implementation use is written, so the name follows directly at byte
        // 38.
        identifier.Put16(16, 1);
        identifier.Put8(18, characteristics);
        identifier.Put8(19, unsigned(name.size()));
        identifier.PutBytes(20, LongAd(BlockSize, Lbn(target.UdfEntryBlock), std::uint32_t(target.UniqueId)));
        identifier.PutBytes(38, name);
        // The tag names the block in which this identifier begins, which is why the bytes gathered
        // so far are divided by the block size before this one is appended. A UDF tag also holds a
        // CRC of the body, so it goes in after the other fields.
        PutUdfTag(identifier, 0, TagFileIdentifier, Lbn(self.UdfListBlock) + std::uint32_t(bytes.size() / BlockSize),
                  size);
        bytes.append(identifier.Bytes());
    };
    add(parent, 0x0A, {}); // a folder, and the parent
    for (const int child : self.Children) {
        const TNode& node = FNodes[std::size_t(child)];
        add(node, node.IsFolder ? 0x02 : 0, UdfFileName(node.Name));
    }
    return Padded(bytes);
}

// Needs the tree laid out already, as it reads the block numbers of the node, its parent and its
// data. The fixed part ends at byte 176, where the allocation descriptors begin.
QByteArray TLayout::UdfEntry(int index) const
{
    const TNode& node = FNodes[std::size_t(index)];
    TBytes entry(BlockSize);
    // The information control block's tag: one direct entry, of a folder or of a file, with short descriptors.
    entry.Put16(16 + 4, 4);
    entry.Put16(16 + 8, 1);
    entry.Put8(16 + 11, node.IsFolder ? 4 : 5);
    if (node.Parent >= 0)
        entry.Put32(16 + 12, Lbn(FNodes[std::size_t(node.Parent)].UdfEntryBlock));
    // Owner and group are all ones, which in UDF means that none is given.
    entry.Put32(36, 0xFFFFFFFF);
    entry.Put32(40, 0xFFFFFFFF);
    // Each class of user has five bits: 0x14A5 is 00101 three times, 0x1084 is 00100 three times.
    entry.Put32(44, node.IsFolder ? 0x14A5 : 0x1084); // read, and for folders search, for everyone
    const auto subfolders =
        std::ranges::count_if(node.Children, [&](int child) { return FNodes[std::size_t(child)].IsFolder; });
    // A folder is linked from its parent and from the parent identifier of each subfolder, so one
    // with two subfolders counts 3.
    entry.Put16(48, node.IsFolder ? unsigned(1 + subfolders) : 1);
    const std::int64_t length = node.IsFolder ? node.UdfListSize : node.Size;
    entry.Put64(56, std::uint64_t(length));
    entry.Put64(64, BlocksFor(length));
    entry.PutBytes(72, UdfTimestamp(node.Accessed));
    entry.PutBytes(84, UdfTimestamp(node.Modified));
    entry.PutBytes(96, UdfTimestamp(node.Modified));
    entry.Put32(108, 1);
    entry.PutBytes(128, UdfRegId(ImplementationName));
    entry.Put64(160, node.UniqueId);
    int descriptors = 0;
    // Eight bytes for each extent, its length and then its block within the partition. An extent's
    // length has 30 bits, so a larger file is split: 3 GiB gives three extents of 1073739776 bytes
    // and one of 6144. Extents before the last must be whole blocks, or the next would not start
    // on a block. An empty file gets no descriptor.
    const auto addExtent = [&](std::int64_t size, std::uint32_t lbn) {
        entry.Put32(176 + descriptors * 8, std::uint32_t(size));
        entry.Put32(176 + descriptors * 8 + 4, lbn);
        ++descriptors;
    };
    if (node.IsFolder)
        addExtent(node.UdfListSize, Lbn(node.UdfListBlock));
    else
        for (std::int64_t offset = 0; offset < node.Size; offset += MaxUdfExtent)
            addExtent(std::min(MaxUdfExtent, node.Size - offset),
                      Lbn(node.DataBlock) + std::uint32_t(offset / BlockSize));
    // Known once the extents are in; the tag then covers the fixed part and the descriptors, not
    // the rest of the block.
    entry.Put32(172, std::uint32_t(descriptors * 8));
    PutUdfTag(entry, 0, TagFileEntry, Lbn(node.UdfEntryBlock), 176 + descriptors * 8);
    return entry.Bytes();
}

// Six descriptors of one block each, within the SequenceLength that the anchor announces. Tags
// name their own blocks, so the main and the reserve sequence each need a call with their own
// start.
QByteArray TLayout::UdfVolumeSequence(std::uint32_t start) const
{
    const std::uint32_t partitionLength = FPartitionEnd - FPartitionStart;
    const QByteArray volumeName = UdfDStringField(FOptions.VolumeName, 32);
    const QByteArray logicalName = UdfDStringField(FOptions.VolumeName, 128);
    QByteArray sequence;
    // The block follows from what is in the sequence already: the third descriptor lies at start +
    // 2. The order of the calls is therefore the order on the disc.
    const auto add = [&](TBytes& descriptor, unsigned tag, int size) {
        PutUdfTag(descriptor, 0, tag, start + std::uint32_t(sequence.size() / BlockSize), size);
        sequence.append(Padded(descriptor.Bytes()));
    };
    std::uint32_t number = 0;

    TBytes primary(512);
    primary.Put32(16, number++);
    primary.PutBytes(24, volumeName);
    // Volume 1 of a set of 1, interchange level 2, and character set 0 alone, which is bit 0 of
    // the two lists.
    primary.Put16(56, 1);
    primary.Put16(58, 1);
    primary.Put16(60, 2);
    primary.Put16(62, 2);
    primary.Put32(64, 1);
    primary.Put32(68, 1);
    // The volume set's name begins with sixteen characters that are unique to it.
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(FOptions.Now.time_since_epoch()).count();
    primary.PutBytes(72,
                     UdfDStringField(QString::number(stamp, 16).rightJustified(16, u'0') + FOptions.VolumeName, 128));
    primary.PutBytes(200, UdfCharSpec());
    primary.PutBytes(264, UdfCharSpec());
    primary.PutBytes(344, UdfRegId(ImplementationName));
    primary.PutBytes(376, UdfTimestamp(FOptions.Now));
    primary.PutBytes(388, UdfRegId(ImplementationName));
    add(primary, TagPrimaryVolume, 512);

    TBytes implementation(512);
    implementation.Put32(16, number++);
    implementation.PutBytes(20, UdfRegId("*UDF LV Info", UdfRevisionSuffix()));
    implementation.PutBytes(52, UdfCharSpec());
    implementation.PutBytes(116, logicalName);
    implementation.PutBytes(352, UdfRegId(ImplementationName));
    add(implementation, TagImplementationUse, 512);

    TBytes partition(512);
    partition.Put32(16, number++);
    partition.Put16(20, 1); // allocated
    partition.PutBytes(24, UdfRegId("+NSR02"));
    partition.Put32(184, 1); // read only
    // Block numbers in the file set, entries and identifiers count from this block, not from the
    // start of the image.
    partition.Put32(188, FPartitionStart);
    partition.Put32(192, partitionLength);
    partition.PutBytes(196, UdfRegId(ImplementationName));
    add(partition, TagPartition, 512);

    // 440 bytes of fixed fields and one partition map of 6 bytes, which is the table length and
    // the count set below.
    TBytes logical(446);
    logical.Put32(16, number++);
    logical.PutBytes(20, UdfCharSpec());
    logical.PutBytes(84, logicalName);
    logical.Put32(212, BlockSize);
    logical.PutBytes(216, UdfRegId("*OSTA UDF Compliant", UdfRevisionSuffix()));
    logical.PutBytes(248, LongAd(BlockSize, 0)); // the file set descriptor
    logical.Put32(264, 6);
    logical.Put32(268, 1);
    logical.PutBytes(272, UdfRegId(ImplementationName));
    // Two blocks, as UdfIntegrity returns a descriptor and a terminator.
    logical.Put32(432, 2 * BlockSize);
    logical.Put32(436, IntegrityBlock);
    logical.Put8(440, 1); // a type 1 map of partition 0 on volume 1
    logical.Put8(441, 6);
    logical.Put16(442, 1);
    logical.Put16(444, 0);
    add(logical, TagLogicalVolume, 446);

    TBytes unallocated(24);
    unallocated.Put32(16, number++);
    add(unallocated, TagUnallocatedSpace, 24);

    TBytes terminating(512);
    add(terminating, TagTerminating, 512);
    return sequence;
}

// The 134 bytes are 80 of fixed fields, 4 of free space, 4 of partition size and 46 of
// implementation use, the length set at byte 76.
QByteArray TLayout::UdfIntegrity() const
{
    TBytes integrity(134);
    integrity.PutBytes(16, UdfTimestamp(FOptions.Now));
    integrity.Put32(28, 1); // closed
    integrity.Put64(40, FNextUniqueId);
    integrity.Put32(72, 1);
    integrity.Put32(76, 46);
    integrity.Put32(80, 0); // free blocks
    integrity.Put32(84, FPartitionEnd - FPartitionStart);
    integrity.PutBytes(88, UdfRegId(ImplementationName));
    integrity.Put32(120, std::uint32_t(FFileCount));
    integrity.Put32(124, std::uint32_t(FFolders.size() - 1));
    // The lowest revision for reading, the lowest for writing and the highest for writing, all UDF
    // 1.02.
    integrity.Put16(128, 0x0102);
    integrity.Put16(130, 0x0102);
    integrity.Put16(132, 0x0102);
    PutUdfTag(integrity, 0, TagIntegrity, IntegrityBlock, 134);
    TBytes terminating(512);
    PutUdfTag(terminating, 0, TagTerminating, IntegrityBlock + 1, 512);
    return Padded(integrity.Bytes()) + Padded(terminating.Bytes());
}

// Lies at the start of the partition, where the logical volume descriptor points. Its tags
// therefore hold 0 and 1, blocks of the partition, while those of the volume and integrity
// sequences hold blocks of the image.
QByteArray TLayout::UdfFileSet() const
{
    TBytes fileSet(512);
    fileSet.PutBytes(16, UdfTimestamp(FOptions.Now));
    fileSet.Put16(28, 3);
    fileSet.Put16(30, 3);
    fileSet.Put32(32, 1);
    fileSet.Put32(36, 1);
    fileSet.PutBytes(48, UdfCharSpec());
    fileSet.PutBytes(112, UdfDStringField(FOptions.VolumeName, 128));
    fileSet.PutBytes(240, UdfCharSpec());
    fileSet.PutBytes(304, UdfDStringField(FOptions.VolumeName, 32));
    // Node 0 is the root; a reader reaches all folders and files from here.
    fileSet.PutBytes(400, LongAd(BlockSize, Lbn(FNodes[0].UdfEntryBlock)));
    fileSet.PutBytes(416, UdfRegId("*OSTA UDF Compliant", UdfRevisionSuffix()));
    PutUdfTag(fileSet, 0, TagFileSet, 0, 512);
    TBytes terminating(512);
    PutUdfTag(terminating, 0, TagTerminating, 1, 512);
    return Padded(fileSet.Bytes()) + Padded(terminating.Bytes());
}

// Points to both volume sequences. The tag holds the anchor's own block, so an anchor at another
// place needs its own call. The 512 bytes are returned without padding to a block.
QByteArray TLayout::UdfAnchor(std::uint32_t block) const
{
    TBytes anchor(512);
    anchor.Put32(16, SequenceLength * BlockSize);
    anchor.Put32(20, MainSequenceBlock);
    anchor.Put32(24, SequenceLength * BlockSize);
    anchor.Put32(28, ReserveSequenceBlock);
    PutUdfTag(anchor, 0, TagAnchor, block, 512);
    return anchor.Bytes();
}

} // namespace Quillax::Hybrid
