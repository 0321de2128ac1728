#pragma once

// Where each part of an image with UDF lies, and the bytes of its metadata. ISO 9660, Joliet and UDF describe one
// copy of each file's data; the boot image and its catalogue are in no tree.

#include "PlugIns/CDBurner2/Backend/Hybrid/Tree.h"

#include <optional>

namespace Quillax::Hybrid {

struct TLayoutOptions {
    QString VolumeName;
    bool Iso = true; ///< ISO 9660, which Joliet needs too
    bool Joliet = true;
    bool Udf = true;
    TTime Now;
};

/// A run of blocks of the image: zeros, bytes made beforehand, a file entry made when it is read, or a file's data.
struct TRegion {
    enum class TKind { Bytes, UdfEntry, FileData };
    std::uint32_t Start = 0;
    std::uint32_t Count = 0;
    TKind Kind = TKind::Bytes;
    QByteArray Bytes; ///< Shorter than the run: the rest is zeros.
    int Node = -1;    ///< Of a file entry or of file data; -1 for the boot image
};

class TLayout {
public:
    /// `nodes[0]` is the root. The boot image, when there is one, is read from `boot`.
    TLayout(std::vector<TNode>& nodes, const TLayoutOptions& options, const std::optional<TNode>& boot);

    std::uint32_t TotalBlocks() const { return FEnd; }
    /// In the order of the image, without gaps.
    const std::vector<TRegion>& Regions() const { return FRegions; }
    /// The UDF file entry of a node, in its block.
    QByteArray UdfEntry(int node) const;
    const TNode& Node(int node) const { return node < 0 ? *FBoot : FNodes[std::size_t(node)]; }

private:
    void Name();
    void Allocate();
    std::uint32_t Take(std::uint32_t blocks);
    void AddBytes(std::uint32_t start, QByteArray bytes);
    void Finish();

    // ISO 9660 and Joliet
    std::vector<int> PathTableOrder(bool joliet) const;
    QByteArray DirectoryRecord(const TNode& node, std::uint32_t block, std::uint32_t size, bool isFolder,
                               const QByteArray& name, bool lastExtent) const;
    QByteArray DirectoryRecords(int folder, bool joliet) const;
    std::uint32_t DirectorySize(int folder, bool joliet) const;
    QByteArray PathTable(const std::vector<int>& order, bool joliet, bool bigEndian) const;
    QByteArray VolumeDescriptor(bool joliet) const;
    QByteArray BootRecord() const;
    QByteArray BootCatalog() const;

    // UDF
    std::uint32_t Lbn(std::uint32_t block) const { return block - FPartitionStart; }
    QByteArray UdfIdentifiers(int folder) const;
    std::uint32_t UdfIdentifiersSize(int folder) const;
    QByteArray UdfVolumeSequence(std::uint32_t start) const;
    QByteArray UdfIntegrity() const;
    QByteArray UdfFileSet() const;
    QByteArray UdfAnchor(std::uint32_t block) const;

    std::vector<TNode>& FNodes;
    TLayoutOptions FOptions;
    std::optional<TNode> FBoot;
    std::vector<int> FFolders; ///< Every folder, root first
    std::vector<int> FIsoOrder, FJolietOrder;
    std::uint32_t FNext = 0;
    std::uint32_t FEnd = 0;
    std::uint32_t FCatalogBlock = 0;
    std::uint32_t FIsoPathBlocks[2] = {};
    std::uint32_t FIsoPathSize = 0;
    std::uint32_t FJolietPathBlocks[2] = {};
    std::uint32_t FJolietPathSize = 0;
    std::uint32_t FPartitionStart = 0;
    std::uint32_t FPartitionEnd = 0;
    std::uint64_t FNextUniqueId = 16;
    int FFileCount = 0;
    std::vector<TRegion> FRegions;
};

} // namespace Quillax::Hybrid
