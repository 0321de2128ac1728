/*
 * Plans an image in three steps that build on each other: naming the entries and ordering the
 * folders, giving structures and files their blocks, and making the metadata that quotes those
 * blocks. The plan is written into the caller's nodes, which have to outlive the layout. Blocks
 * are handed out from one counter, FNext, that only moves forward. The result is a sorted list of
 * regions in which file data and UDF entries stand as references, to be filled when they are read.
 */
#include "PlugIns/CDBurner2/Backend/Hybrid/Layout.h"

#include "PlugIns/CDBurner2/Backend/Hybrid/LayoutParts.h"

#include <algorithm>
#include <deque>

namespace Quillax::Hybrid {

using namespace Parts;

TLayout::TLayout(std::vector<TNode>& nodes, const TLayoutOptions& options, const std::optional<TNode>& boot)
    : FNodes(nodes), FOptions(options), FBoot(boot)
{
    // Settled first, because Allocate and Finish both count the descriptors by these flags.
    FOptions.Iso = FOptions.Iso || FOptions.Joliet;
    Name();
    Allocate();
    Finish();
}

void TLayout::Name()
{
    // Breadth first, so FFolders lists a folder ahead of its subfolders, and each folder's
    // children are named once.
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
    // These sort by the names given above, so they have to follow the loop.
    FIsoOrder = PathTableOrder(false);
    FJolietOrder = PathTableOrder(true);
}

std::vector<int> TLayout::PathTableOrder(bool joliet) const
{
    // Level by level; within a level by the parent's number, then by name.
    std::vector<int> order{0};
    // The vector grows inside the loop, hence an index and no iterator. If the root holds B and A,
    // A holds Z and B holds C, the order becomes root, A, B, Z, C.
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
    // With ISO 9660, a boot image, Joliet and UDF, the descriptors take 4 + 3 blocks and FNext is
    // 23 here; it then moves past the UDF structures that have fixed places.
    if (FOptions.Udf)
        FNext = std::max(FNext, IntegrityBlock + 2);
    if (FBoot)
        FCatalogBlock = Take(1);
    // Comes after the catalogue, which can thus use the space ahead of the anchor's fixed block.
    if (FOptions.Udf)
        FNext = std::max(FNext, AnchorBlock + 1);

    if (FOptions.Iso) {
        // Built here only for its length, while the blocks in it are still unset. Block numbers
        // have a fixed width, so Finish gets a table of the same length.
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

    // UDF counts its blocks from here, through Lbn, so whatever its tree points to, file data
    // included, has to be taken after this line.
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
        // Node 1 gets 16, node 2 gets 17; the root is passed over.
        for (std::size_t index = 1; index < FNodes.size(); ++index)
            FNodes[index].UniqueId = FNextUniqueId++;
    }

    if (FBoot)
        FBoot->DataBlock = Take(BlocksFor(FBoot->Size));
    for (TNode& node : FNodes)
        if (!node.IsFolder) {
            ++FFileCount;
            // An empty file owns no block; one of 4097 bytes takes three.
            node.DataBlock = node.Size > 0 ? Take(BlocksFor(node.Size)) : 0;
        }
    // Set before the last anchor is counted, so that anchor, at FEnd - 1, lies outside the
    // partition.
    FPartitionEnd = FNext;
    FEnd = FOptions.Udf ? FNext + 1 : FNext; // the second anchor ends the image
}

void TLayout::AddBytes(std::uint32_t start, QByteArray bytes)
{
    TRegion region;
    region.Start = start;
    // Even empty bytes cover one block here.
    region.Count = std::max<std::uint32_t>(1, BlocksFor(bytes.size()));
    region.Bytes = std::move(bytes);
    FRegions.push_back(std::move(region));
}

void TLayout::Finish()
{
    // The order and number of these blocks have to match the sum at the start of Allocate. The
    // boot record thus falls on block 17, where El Torito expects it.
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
        // Readers look for these three in this order, directly behind the ISO 9660 descriptors
        // when there are any. Byte 0, the type, stays 0.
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
        // The root is included. Only the place is noted; the stream calls UdfEntry when it gets
        // there.
        for (std::size_t index = 0; index < FNodes.size(); ++index)
            FRegions.push_back({FNodes[index].UdfEntryBlock, 1, TRegion::TKind::UdfEntry, {}, int(index)});
    }
    if (FBoot) {
        AddBytes(FCatalogBlock, BootCatalog());
        // Node -1 makes Node() return the boot image.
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
    // An empty file has DataBlock 0, so a region for it would sort to the very front of the image.
    for (std::size_t index = 0; index < FNodes.size(); ++index)
        if (!FNodes[index].IsFolder && FNodes[index].Size > 0)
            FRegions.push_back(
                {FNodes[index].DataBlock, BlocksFor(FNodes[index].Size), TRegion::TKind::FileData, {}, int(index)});

    // Sorted, with the gaps filled by zeros.
    std::ranges::sort(FRegions, {}, &TRegion::Start);
    std::vector<TRegion> complete;
    std::uint32_t next = 0;
    // The first region starts at block 16, so a run of zeros for blocks 0 to 15 goes in ahead of
    // it. A region that started before `next` would shift all data behind it, as the stream goes
    // by counts alone.
    for (TRegion& region : FRegions) {
        if (region.Start > next)
            complete.push_back({next, region.Start - next, TRegion::TKind::Bytes, {}, -1});
        next = region.Start + region.Count;
        complete.push_back(std::move(region));
    }
    // The counts have to add up to FEnd, which TotalBlocks reports and the volume descriptors
    // state.
    if (next < FEnd)
        complete.push_back({next, FEnd - next, TRegion::TKind::Bytes, {}, -1});
    FRegions = std::move(complete);
}

} // namespace Quillax::Hybrid
