#pragma once

// What the parts of the layout share: the fixed places of the UDF structures and small builders of bytes.

#include "PlugIns/CDBurner2/Backend/Hybrid/Bytes.h"
#include "PlugIns/CDBurner2/Backend/Hybrid/Tree.h"

namespace Quillax::Hybrid::Parts {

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

inline const char* const ImplementationName = "*Orvanta";

/// Zeros to the end of the last block.
inline QByteArray Padded(QByteArray bytes)
{
    bytes.resize(qsizetype(BlocksFor(bytes.size())) * BlockSize, '\0');
    return bytes;
}

/// A long allocation descriptor in partition 0.
inline QByteArray LongAd(std::uint32_t length, std::uint32_t lbn, std::uint32_t uniqueId = 0)
{
    TBytes bytes(16);
    bytes.Put32(0, length);
    bytes.Put32(4, lbn);
    bytes.Put32(12, uniqueId); // the implementation use: flags, then the UDF unique ID
    return bytes.Bytes();
}

} // namespace Quillax::Hybrid::Parts
