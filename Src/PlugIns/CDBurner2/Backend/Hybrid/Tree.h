#pragma once

// The tree of an image that this system writes itself, and where each part of it lies once it is laid out.

#include "PlugIns/CDBurner2/Backend/Hybrid/Bytes.h"
#include "Platform/Files/FileStatus.h"

#include <vector>

namespace Quillax::Hybrid {

struct TNode {
    QString Name;
    bool IsFolder = false;
    int Parent = -1;
    std::vector<int> Children;
    /// Files only: where the data is read from when the image is written, how much of it there is, and the file as
    /// it was when it was added.
    TPath Source;
    std::int64_t Size = 0;
    TFileStatus SourceStatus;
    TTime Modified;
    TTime Accessed;
    TTime Created;

    // Where it lies, in blocks of the whole image.
    std::uint32_t DataBlock = 0;     ///< A file's data
    std::uint32_t UdfEntryBlock = 0; ///< Its UDF file entry
    std::uint32_t UdfListBlock = 0;  ///< A folder's UDF identifiers
    std::uint32_t UdfListSize = 0;
    std::uint32_t IsoBlock = 0; ///< A folder's ISO 9660 records
    std::uint32_t IsoSize = 0;
    std::uint32_t JolietBlock = 0; ///< A folder's Joliet records
    std::uint32_t JolietSize = 0;
    QByteArray IsoName;    ///< Unique in its folder
    QString JolietName;    ///< Unique in its folder; names that differ in case are two
    int IsoPathNumber = 0; ///< Its number in the path tables
    std::uint64_t UniqueId = 0;
};

std::uint32_t BlocksFor(std::int64_t bytes);

/// The volume name in the characters that ISO 9660 allows.
QByteArray IsoVolumeName(const QString& name);

/// Gives each node of a folder a name that ISO 9660 allows, and one that Joliet allows, unique in the folder.
void NameChildren(std::vector<TNode>& nodes, int folder);

} // namespace Quillax::Hybrid
