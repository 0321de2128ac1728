#include "PlugIns/CDBurner2/Backend/Hybrid/Layout.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

namespace Quillax::Hybrid {

namespace {

// Fixed places of the UDF structures, in blocks.
constexpr std::uint32_t MainSequenceBlock = 32;
constexpr std::uint32_t ReserveSequenceBlock = 48;
constexpr std::uint32_t SequenceLength = 16;
constexpr std::uint32_t IntegrityBlock = 64;
constexpr std::uint32_t AnchorBlock = 256;

constexpr std::int64_t MaxIsoExtent = 0xFFFFF800;       // bytes in one ISO 9660 extent
constexpr std::int64_t MaxUdfExtent = (1 << 30) - 2048; // bytes in one UDF allocation descriptor

enum : unsigned {
    TagPrimaryVolume = 1,
    TagAnchor = 2,
    TagImplementationUse = 4,
    TagPartition = 5,
    TagLogicalVolume = 6,
    TagUnallocatedSpace = 7,
    TagTerminating = 8,
    TagIntegrity = 9,
    TagFileSet = 256,
    TagFileIdentifier = 257,
    TagFileEntry = 261,
};

const char* const ImplementationName = "*Orvanta";

QByteArray Padded(QByteArray bytes)
{
    bytes.resize(qsizetype(BlocksFor(bytes.size())) * BlockSize, '\0');
    return bytes;
}

QByteArray JolietBytes(const QString& name)
{
    QByteArray bytes;
    for (const QChar c : name) {
        bytes.append(char(c.unicode() >> 8));
        bytes.append(char(c.unicode() & 0xFF));
    }
    return bytes;
}

/// A long allocation descriptor of one block in partition 0.
QByteArray LongAd(std::uint32_t length, std::uint32_t lbn, std::uint32_t uniqueId = 0)
{
    TBytes bytes(16);
    bytes.Put32(0, length);
    bytes.Put32(4, lbn);
    bytes.Put32(12, uniqueId); // the implementation use: flags, then the UDF unique ID
    return bytes.Bytes();
}

} // namespace

TLayout::TLayout(std::vector<TNode>& nodes, const TLayoutOptions& options, const std::optional<TNode>& boot)
    : FNodes(nodes), FOptions(options), FBoot(boot)
{
    FOptions.Iso = FOptions.Iso || FOptions.Joliet;
    Name();
    Allocate();
    Finish();
}

void TLayout::Name()
{
    std::deque<int> waiting{0};
    while (!waiting.empty()) {
        const int folder = waiting.front();
        waiting.pop_front();
        FFolders.push_back(folder);
        NameChildren(FNodes, folder);
        for (const int child : FNodes[std::size_t(folder)].Children)
            if (FNodes[std::size_t(child)].IsFolder)
                waiting.push_back(child);
    }
    FIsoOrder = PathTableOrder(false);
    FJolietOrder = PathTableOrder(true);
}

std::vector<int> TLayout::PathTableOrder(bool joliet) const
{
    // Level by level; within a level by the parent's number, then by name.
    std::vector<int> order{0};
    for (std::size_t index = 0; index < order.size(); ++index) {
        std::vector<int> subfolders;
        for (const int child : FNodes[std::size_t(order[index])].Children)
            if (FNodes[std::size_t(child)].IsFolder)
                subfolders.push_back(child);
        std::ranges::sort(subfolders, [&](int a, int b) {
            const TNode& first = FNodes[std::size_t(a)];
            const TNode& second = FNodes[std::size_t(b)];
            return joliet ? first.JolietName < second.JolietName : first.IsoName < second.IsoName;
        });
        order.insert(order.end(), subfolders.begin(), subfolders.end());
    }
    return order;
}

std::uint32_t TLayout::Take(std::uint32_t blocks)
{
    const std::uint32_t start = FNext;
    FNext += blocks;
    return start;
}

void TLayout::Allocate()
{
    // Volume descriptors from block 16: ISO 9660, the boot record, Joliet, the terminator, then UDF's recognition.
    FNext = 16 + (FOptions.Iso ? 1 + (FBoot ? 1 : 0) + (FOptions.Joliet ? 1 : 0) + 1 : 0) + (FOptions.Udf ? 3 : 0);
    if (FOptions.Udf)
        FNext = std::max(FNext, IntegrityBlock + 2);
    if (FBoot)
        FCatalogBlock = Take(1);
    if (FOptions.Udf)
        FNext = std::max(FNext, AnchorBlock + 1);

    if (FOptions.Iso) {
        FIsoPathSize = std::uint32_t(PathTable(FIsoOrder, false, false).size());
        FIsoPathBlocks[0] = Take(BlocksFor(FIsoPathSize));
        FIsoPathBlocks[1] = Take(BlocksFor(FIsoPathSize));
        for (const int folder : FFolders) {
            TNode& node = FNodes[std::size_t(folder)];
            node.IsoSize = DirectorySize(folder, false);
            node.IsoBlock = Take(BlocksFor(node.IsoSize));
        }
    }
    if (FOptions.Joliet) {
        FJolietPathSize = std::uint32_t(PathTable(FJolietOrder, true, false).size());
        FJolietPathBlocks[0] = Take(BlocksFor(FJolietPathSize));
        FJolietPathBlocks[1] = Take(BlocksFor(FJolietPathSize));
        for (const int folder : FFolders) {
            TNode& node = FNodes[std::size_t(folder)];
            node.JolietSize = DirectorySize(folder, true);
            node.JolietBlock = Take(BlocksFor(node.JolietSize));
        }
    }

    FPartitionStart = FNext;
    if (FOptions.Udf) {
        Take(2); // the file set descriptor and its terminator
        for (const int folder : FFolders) {
            TNode& node = FNodes[std::size_t(folder)];
            node.UdfEntryBlock = Take(1);
            node.UdfListSize = UdfIdentifiersSize(folder);
            node.UdfListBlock = Take(BlocksFor(node.UdfListSize));
        }
        for (TNode& node : FNodes)
            if (!node.IsFolder)
                node.UdfEntryBlock = Take(1);
        for (std::size_t index = 1; index < FNodes.size(); ++index)
            FNodes[index].UniqueId = FNextUniqueId++;
    }

    if (FBoot)
        FBoot->DataBlock = Take(BlocksFor(FBoot->Size));
    for (TNode& node : FNodes)
        if (!node.IsFolder) {
            ++FFileCount;
            node.DataBlock = node.Size > 0 ? Take(BlocksFor(node.Size)) : 0;
        }
    FPartitionEnd = FNext;
    FEnd = FOptions.Udf ? FNext + 1 : FNext; // the second anchor ends the image
}

void TLayout::AddBytes(std::uint32_t start, QByteArray bytes)
{
    TRegion region;
    region.Start = start;
    region.Count = std::max<std::uint32_t>(1, BlocksFor(bytes.size()));
    region.Bytes = std::move(bytes);
    FRegions.push_back(std::move(region));
}

void TLayout::Finish()
{
    std::uint32_t block = 16;
    if (FOptions.Iso) {
        AddBytes(block++, VolumeDescriptor(false));
        if (FBoot)
            AddBytes(block++, BootRecord());
        if (FOptions.Joliet)
            AddBytes(block++, VolumeDescriptor(true));
        TBytes terminator(BlockSize);
        terminator.Put8(0, 255);
        terminator.PutBytes(1, "CD001");
        terminator.Put8(6, 1);
        AddBytes(block++, terminator.Bytes());
    }
    if (FOptions.Udf) {
        for (const char* identifier : {"BEA01", "NSR02", "TEA01"}) {
            TBytes structure(BlockSize);
            structure.PutBytes(1, identifier);
            structure.Put8(6, 1);
            AddBytes(block++, structure.Bytes());
        }
        AddBytes(MainSequenceBlock, UdfVolumeSequence(MainSequenceBlock));
        AddBytes(ReserveSequenceBlock, UdfVolumeSequence(ReserveSequenceBlock));
        AddBytes(IntegrityBlock, UdfIntegrity());
        AddBytes(AnchorBlock, UdfAnchor(AnchorBlock));
        AddBytes(FEnd - 1, UdfAnchor(FEnd - 1));
        AddBytes(FPartitionStart, UdfFileSet());
        for (const int folder : FFolders) {
            AddBytes(FNodes[std::size_t(folder)].UdfListBlock, UdfIdentifiers(folder));
        }
        for (std::size_t index = 0; index < FNodes.size(); ++index)
            FRegions.push_back({FNodes[index].UdfEntryBlock, 1, TRegion::TKind::UdfEntry, {}, int(index)});
    }
    if (FBoot) {
        AddBytes(FCatalogBlock, BootCatalog());
        FRegions.push_back({FBoot->DataBlock, BlocksFor(FBoot->Size), TRegion::TKind::FileData, {}, -1});
    }
    if (FOptions.Iso) {
        AddBytes(FIsoPathBlocks[0], PathTable(FIsoOrder, false, false));
        AddBytes(FIsoPathBlocks[1], PathTable(FIsoOrder, false, true));
        for (const int folder : FFolders)
            AddBytes(FNodes[std::size_t(folder)].IsoBlock, DirectoryRecords(folder, false));
    }
    if (FOptions.Joliet) {
        AddBytes(FJolietPathBlocks[0], PathTable(FJolietOrder, true, false));
        AddBytes(FJolietPathBlocks[1], PathTable(FJolietOrder, true, true));
        for (const int folder : FFolders)
            AddBytes(FNodes[std::size_t(folder)].JolietBlock, DirectoryRecords(folder, true));
    }
    for (std::size_t index = 0; index < FNodes.size(); ++index)
        if (!FNodes[index].IsFolder && FNodes[index].Size > 0)
            FRegions.push_back({FNodes[index].DataBlock, BlocksFor(FNodes[index].Size), TRegion::TKind::FileData, {},
                                int(index)});

    // Sorted, with the gaps filled by zeros.
    std::ranges::sort(FRegions, {}, &TRegion::Start);
    std::vector<TRegion> complete;
    std::uint32_t next = 0;
    for (TRegion& region : FRegions) {
        if (region.Start > next)
            complete.push_back({next, region.Start - next, TRegion::TKind::Bytes, {}, -1});
        next = region.Start + region.Count;
        complete.push_back(std::move(region));
    }
    if (next < FEnd)
        complete.push_back({next, FEnd - next, TRegion::TKind::Bytes, {}, -1});
    FRegions = std::move(complete);
}

// ----- ISO 9660 and Joliet

QByteArray TLayout::DirectoryRecord(const TNode& node, std::uint32_t block, std::uint32_t size, bool isFolder,
                                    const QByteArray& name, bool lastExtent) const
{
    const int length = 33 + int(name.size()) + (name.size() % 2 == 0 ? 1 : 0);
    TBytes record(length);
    record.Put8(0, unsigned(length));
    record.Put32Both(2, block);
    record.Put32Both(10, size);
    record.PutBytes(18, IsoRecordTime(node.Modified));
    record.Put8(25, (isFolder ? 2 : 0) | (lastExtent ? 0 : 0x80));
    record.Put16Both(28, 1);
    record.Put8(32, unsigned(name.size()));
    record.PutBytes(33, name);
    return record.Bytes();
}

QByteArray TLayout::DirectoryRecords(int folder, bool joliet) const
{
    const TNode& self = FNodes[std::size_t(folder)];
    const TNode& parent = FNodes[std::size_t(std::max(self.Parent, 0))];
    const auto extentOf = [joliet](const TNode& node) {
        return std::pair{joliet ? node.JolietBlock : node.IsoBlock, joliet ? node.JolietSize : node.IsoSize};
    };
    std::vector<QByteArray> records;
    records.push_back(DirectoryRecord(self, extentOf(self).first, extentOf(self).second, true, QByteArray(1, '\0'), true));
    records.push_back(
        DirectoryRecord(parent, extentOf(parent).first, extentOf(parent).second, true, QByteArray(1, '\1'), true));

    std::vector<int> children = self.Children;
    std::ranges::sort(children, [&](int a, int b) {
        const TNode& first = FNodes[std::size_t(a)];
        const TNode& second = FNodes[std::size_t(b)];
        return joliet ? first.JolietName < second.JolietName : first.IsoName < second.IsoName;
    });
    for (const int child : children) {
        const TNode& node = FNodes[std::size_t(child)];
        const QByteArray name = joliet ? JolietBytes(node.JolietName) : node.IsoName + (node.IsFolder ? "" : ";1");
        if (node.IsFolder) {
            records.push_back(DirectoryRecord(node, extentOf(node).first, extentOf(node).second, true, name, true));
            continue;
        }
        // A file of 4 GiB or more takes several records.
        std::int64_t offset = 0;
        do {
            const std::int64_t size = std::min(MaxIsoExtent, node.Size - offset);
            const bool last = offset + size >= node.Size;
            const std::uint32_t block = node.Size > 0 ? node.DataBlock + std::uint32_t(offset / BlockSize) : 0;
            records.push_back(DirectoryRecord(node, block, std::uint32_t(size), false, name, last));
            offset += size;
        } while (offset < node.Size);
    }

    QByteArray bytes;
    for (const QByteArray& record : records) {
        // No record crosses the end of a block.
        if (bytes.size() % BlockSize + record.size() > BlockSize)
            bytes.resize(qsizetype(BlocksFor(bytes.size())) * BlockSize, '\0');
        bytes.append(record);
    }
    return Padded(bytes);
}

std::uint32_t TLayout::DirectorySize(int folder, bool joliet) const
{
    return std::uint32_t(DirectoryRecords(folder, joliet).size());
}

QByteArray TLayout::PathTable(const std::vector<int>& order, bool joliet, bool bigEndian) const
{
    std::unordered_map<int, int> numbers;
    for (std::size_t index = 0; index < order.size(); ++index)
        numbers[order[index]] = int(index + 1);
    QByteArray table;
    for (const int folder : order) {
        const TNode& node = FNodes[std::size_t(folder)];
        const QByteArray name =
            folder == 0 ? QByteArray(1, '\0') : (joliet ? JolietBytes(node.JolietName) : node.IsoName);
        TBytes entry(8 + int(name.size()) + int(name.size() % 2));
        entry.Put8(0, unsigned(name.size()));
        const std::uint32_t block = joliet ? node.JolietBlock : node.IsoBlock;
        const unsigned parent = folder == 0 ? 1 : unsigned(numbers[node.Parent]);
        if (bigEndian) {
            entry.Put32Big(2, block);
            entry.Put16Big(6, parent);
        } else {
            entry.Put32(2, block);
            entry.Put16(6, parent);
        }
        entry.PutBytes(8, name);
        table.append(entry.Bytes());
    }
    return table;
}

QByteArray TLayout::VolumeDescriptor(bool joliet) const
{
    TBytes descriptor(BlockSize);
    descriptor.Put8(0, joliet ? 2 : 1);
    descriptor.PutBytes(1, "CD001");
    descriptor.Put8(6, 1);
    const auto text = [&](int offset, int width, const QString& value) {
        if (joliet)
            descriptor.PutJolietText(offset, width, value);
        else
            descriptor.PutText(offset, width, value.toUpper().toLatin1());
    };
    text(8, 32, "LINUX");
    if (joliet)
        text(40, 32, FOptions.VolumeName.left(16));
    else
        descriptor.PutText(40, 32, IsoVolumeName(FOptions.VolumeName));
    descriptor.Put32Both(80, FEnd);
    if (joliet)
        descriptor.PutBytes(88, "%/E");
    descriptor.Put16Both(120, 1);
    descriptor.Put16Both(124, 1);
    descriptor.Put16Both(128, BlockSize);
    const std::uint32_t pathSize = joliet ? FJolietPathSize : FIsoPathSize;
    const std::uint32_t* pathBlocks = joliet ? FJolietPathBlocks : FIsoPathBlocks;
    descriptor.Put32Both(132, pathSize);
    descriptor.Put32(140, pathBlocks[0]);
    descriptor.Put32Big(148, pathBlocks[1]);
    const TNode& root = FNodes[0];
    descriptor.PutBytes(156, DirectoryRecord(root, joliet ? root.JolietBlock : root.IsoBlock,
                                             joliet ? root.JolietSize : root.IsoSize, true, QByteArray(1, '\0'), true));
    text(190, 128, {});
    text(318, 128, {});
    text(446, 128, {});
    text(574, 128, "ORVANTA");
    text(702, 37, {});
    text(739, 37, {});
    text(776, 37, {});
    const QByteArray now = IsoVolumeTime(FOptions.Now);
    descriptor.PutBytes(813, now);
    descriptor.PutBytes(830, now);
    descriptor.PutBytes(847, QByteArray("0000000000000000\0", 17));
    descriptor.PutBytes(864, QByteArray("0000000000000000\0", 17));
    descriptor.Put8(881, 1);
    return descriptor.Bytes();
}

QByteArray TLayout::BootRecord() const
{
    TBytes record(BlockSize);
    record.PutBytes(1, "CD001");
    record.Put8(6, 1);
    record.PutBytes(7, "EL TORITO SPECIFICATION");
    record.Put32(71, FCatalogBlock);
    return record.Bytes();
}

QByteArray TLayout::BootCatalog() const
{
    TBytes catalog(BlockSize);
    catalog.Put8(0, 1);
    catalog.PutBytes(4, "Orvanta");
    catalog.Put8(30, 0x55);
    catalog.Put8(31, 0xAA);
    unsigned sum = 0;
    for (int offset = 0; offset < 32; offset += 2)
        sum += unsigned(static_cast<unsigned char>(catalog.Data()[offset])) |
               unsigned(static_cast<unsigned char>(catalog.Data()[offset + 1])) << 8;
    catalog.Put16(28, (0x10000 - (sum & 0xFFFF)) & 0xFFFF);
    catalog.Put8(32, 0x88); // bootable, no emulation
    catalog.Put16(38, 4);   // four virtual sectors are loaded
    catalog.Put32(40, FBoot->DataBlock);
    return catalog.Bytes();
}

// ----- UDF

std::uint32_t TLayout::UdfIdentifiersSize(int folder) const
{
    std::uint32_t size = 40; // the parent's identifier
    for (const int child : FNodes[std::size_t(folder)].Children)
        size += (38 + std::uint32_t(UdfDString(FNodes[std::size_t(child)].Name).size()) + 3) & ~3u;
    return size;
}

QByteArray TLayout::UdfIdentifiers(int folder) const
{
    const TNode& self = FNodes[std::size_t(folder)];
    const TNode& parent = FNodes[std::size_t(std::max(self.Parent, 0))];
    QByteArray bytes;
    const auto add = [&](const TNode& target, unsigned characteristics, const QByteArray& name) {
        const int size = (38 + int(name.size()) + 3) & ~3;
        TBytes identifier(size);
        identifier.Put16(16, 1);
        identifier.Put8(18, characteristics);
        identifier.Put8(19, unsigned(name.size()));
        identifier.PutBytes(20, LongAd(BlockSize, Lbn(target.UdfEntryBlock), std::uint32_t(target.UniqueId)));
        identifier.PutBytes(38, name);
        PutUdfTag(identifier, 0, TagFileIdentifier, Lbn(self.UdfListBlock) + std::uint32_t(bytes.size() / BlockSize),
                  size);
        bytes.append(identifier.Bytes());
    };
    add(parent, 0x0A, {}); // a folder, and the parent
    for (const int child : self.Children) {
        const TNode& node = FNodes[std::size_t(child)];
        add(node, node.IsFolder ? 0x02 : 0, UdfDString(node.Name));
    }
    return Padded(bytes);
}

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
    entry.Put32(36, 0xFFFFFFFF);
    entry.Put32(40, 0xFFFFFFFF);
    entry.Put32(44, node.IsFolder ? 0x14A5 : 0x1084); // read, and for folders search, for everyone
    const auto subfolders = std::ranges::count_if(node.Children, [&](int child) { return FNodes[std::size_t(child)].IsFolder; });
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
    entry.Put32(172, std::uint32_t(descriptors * 8));
    PutUdfTag(entry, 0, TagFileEntry, Lbn(node.UdfEntryBlock), 176 + descriptors * 8);
    return entry.Bytes();
}

QByteArray TLayout::UdfVolumeSequence(std::uint32_t start) const
{
    const std::uint32_t partitionLength = FPartitionEnd - FPartitionStart;
    const QByteArray volumeName = UdfDStringField(FOptions.VolumeName, 32);
    const QByteArray logicalName = UdfDStringField(FOptions.VolumeName, 128);
    QByteArray sequence;
    const auto add = [&](TBytes& descriptor, unsigned tag, int size) {
        PutUdfTag(descriptor, 0, tag, start + std::uint32_t(sequence.size() / BlockSize), size);
        sequence.append(Padded(descriptor.Bytes()));
    };
    std::uint32_t number = 0;

    TBytes primary(512);
    primary.Put32(16, number++);
    primary.PutBytes(24, volumeName);
    primary.Put16(56, 1);
    primary.Put16(58, 1);
    primary.Put16(60, 2);
    primary.Put16(62, 2);
    primary.Put32(64, 1);
    primary.Put32(68, 1);
    // The volume set's name begins with sixteen characters that are unique to it.
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(FOptions.Now.time_since_epoch()).count();
    primary.PutBytes(72, UdfDStringField(QString::number(stamp, 16).rightJustified(16, u'0') + FOptions.VolumeName, 128));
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
    partition.Put32(188, FPartitionStart);
    partition.Put32(192, partitionLength);
    partition.PutBytes(196, UdfRegId(ImplementationName));
    add(partition, TagPartition, 512);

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
    integrity.Put16(128, 0x0102);
    integrity.Put16(130, 0x0102);
    integrity.Put16(132, 0x0102);
    PutUdfTag(integrity, 0, TagIntegrity, IntegrityBlock, 134);
    TBytes terminating(512);
    PutUdfTag(terminating, 0, TagTerminating, IntegrityBlock + 1, 512);
    return Padded(integrity.Bytes()) + Padded(terminating.Bytes());
}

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
    fileSet.PutBytes(400, LongAd(BlockSize, Lbn(FNodes[0].UdfEntryBlock)));
    fileSet.PutBytes(416, UdfRegId("*OSTA UDF Compliant", UdfRevisionSuffix()));
    PutUdfTag(fileSet, 0, TagFileSet, 0, 512);
    TBytes terminating(512);
    PutUdfTag(terminating, 0, TagTerminating, 1, 512);
    return Padded(fileSet.Bytes()) + Padded(terminating.Bytes());
}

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
