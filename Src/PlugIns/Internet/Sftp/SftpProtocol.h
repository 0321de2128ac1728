#pragma once

// The numbers of the SFTP protocol that the client's parts share, and how deep a transfer keeps its requests.

#include <QtGlobal>

#include <chrono>
#include <cstdint>

namespace Quillax::SftpProtocol {

enum : std::uint8_t {
    FxpInit = 1,
    FxpVersion = 2,
    FxpOpen = 3,
    FxpClose = 4,
    FxpRead = 5,
    FxpWrite = 6,
    FxpLstat = 7,
    FxpFstat = 8,
    FxpOpendir = 11,
    FxpReaddir = 12,
    FxpRemove = 13,
    FxpMkdir = 14,
    FxpRmdir = 15,
    FxpStat = 17,
    FxpRename = 18,
    FxpSymlink = 20,
    FxpLink = 21,
    FxpStatus = 101,
    FxpHandle = 102,
    FxpData = 103,
    FxpName = 104,
    FxpAttrs = 105,
    FxpExtended = 200,
    FxpExtendedReply = 201,
};

// Open flags of versions 3 and 4, and the access and disposition of 5 and later.
constexpr std::uint32_t OpenRead = 0x1, OpenWrite = 0x2, OpenCreate = 0x8, OpenTruncate = 0x10, OpenExclusive = 0x20;
constexpr std::uint32_t AccessReadData = 0x1, AccessWriteData = 0x2, AccessReadAttributes = 0x80,
                        AccessWriteAttributes = 0x100;
constexpr std::uint32_t CreateNew = 0, CreateTruncate = 1, OpenExisting = 2;
constexpr std::uint32_t RenameOverwrite = 0x1, RenameAtomic = 0x2;

/// Every reply must come within this.
constexpr std::chrono::seconds ReplyTimeout{30};
/// Requests of a transfer in flight at once, and the bytes of each, as OpenSSH's own client has them.
constexpr int Pipeline = 64;
constexpr std::uint32_t ChunkSize = 32 * 1024;
/// Requests are gathered up to this before they go, in one write to the channel: a file's reads go together, and
/// the writes of an upload still go while the server works on the ones before.
constexpr qsizetype SendBatch = 64 * 1024;

} // namespace Quillax::SftpProtocol
