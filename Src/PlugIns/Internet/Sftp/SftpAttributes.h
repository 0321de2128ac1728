#pragma once

// A file's attributes as SFTP versions 3 to 6 carry them. Each group is there only when the server sent it.

#include "PlugIns/Internet/Sftp/SftpPacket.h"

#include <optional>

namespace Quillax {

/// The file types of versions 4 and later; version 3 takes them from the permission bits.
enum class TSftpFileType : std::uint8_t {
    Regular = 1,
    Directory,
    Symlink,
    Special,
    Unknown,
    Socket,
    CharDevice,
    BlockDevice,
    Fifo
};

struct TSftpAttributes {
    TSftpFileType Type = TSftpFileType::Unknown;
    std::optional<std::uint64_t> Size;
    std::optional<std::uint64_t> AllocationSize;
    std::optional<std::uint32_t> OwnerId;
    std::optional<std::uint32_t> GroupId;
    std::optional<QString> Owner;
    std::optional<QString> Group;
    std::optional<std::uint32_t> Permissions; ///< With the file-type bits where the server sends them.
    std::optional<std::int64_t> AccessTime;   ///< Seconds since 1970, UTC.
    std::optional<std::int64_t> CreateTime;
    std::optional<std::int64_t> ModifyTime;
    std::optional<std::int64_t> ChangeTime;
    std::optional<std::uint8_t> TextHint;
    std::optional<QString> MimeType;
    std::optional<std::uint32_t> LinkCount;
    std::optional<QString> UntranslatedName;

    bool IsDirectory() const { return Type == TSftpFileType::Directory; }

    /// Reads the attributes of a reply of that protocol version.
    static TSftpAttributes Read(TSftpPacketReader& reader, int version);
    /// Appends what is set, in that version's layout. Only size, permissions and times go out.
    void Write(TSftpPacketWriter& writer, int version) const;
};

} // namespace Quillax
