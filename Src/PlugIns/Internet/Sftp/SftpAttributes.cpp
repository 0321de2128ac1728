/*
 * Converts file attributes between the SFTP wire format and TSftpAttributes. A flag word comes
 * first and announces which fields follow, in a fixed order and without any markers of their own.
 * Reading therefore has to consume every announced field, even one whose value is dropped, or all
 * later fields would be read from the wrong place. Versions up to 3 use a layout of their own;
 * later ones share one that grows with the version.
 */
#include "PlugIns/Internet/Sftp/SftpAttributes.h"

#include <sys/stat.h>

namespace Quillax {

namespace {

// Flags of the attribute word. Version 3 names 0x2 for the numeric ids and 0x8 for both times.
constexpr std::uint32_t AttrSize = 0x1;
constexpr std::uint32_t AttrUidGid = 0x2;
constexpr std::uint32_t AttrPermissions = 0x4;
constexpr std::uint32_t AttrAccessTime = 0x8;
constexpr std::uint32_t AttrCreateTime = 0x10;
constexpr std::uint32_t AttrModifyTime = 0x20;
constexpr std::uint32_t AttrAcl = 0x40;
constexpr std::uint32_t AttrOwnerGroup = 0x80;
constexpr std::uint32_t AttrSubsecondTimes = 0x100;
constexpr std::uint32_t AttrBits = 0x200;
constexpr std::uint32_t AttrAllocationSize = 0x400;
constexpr std::uint32_t AttrTextHint = 0x800;
constexpr std::uint32_t AttrMimeType = 0x1000;
constexpr std::uint32_t AttrLinkCount = 0x2000;
constexpr std::uint32_t AttrUntranslatedName = 0x4000;
constexpr std::uint32_t AttrChangeTime = 0x8000;
constexpr std::uint32_t AttrExtended = 0x80000000;

// Version 3 sends no type, so it is taken from the upper bits of the mode: 0100644 gives Regular
// and 040755 gives Directory.
TSftpFileType TypeOfMode(std::uint32_t mode)
{
    switch (mode & S_IFMT) {
    case S_IFREG:
        return TSftpFileType::Regular;
    case S_IFDIR:
        return TSftpFileType::Directory;
    case S_IFLNK:
        return TSftpFileType::Symlink;
    case S_IFSOCK:
        return TSftpFileType::Socket;
    case S_IFCHR:
        return TSftpFileType::CharDevice;
    case S_IFBLK:
        return TSftpFileType::BlockDevice;
    case S_IFIFO:
        return TSftpFileType::Fifo;
    default:
        return TSftpFileType::Unknown;
    }
}

std::int64_t ReadTime(TSftpPacketReader& reader, std::uint32_t flags)
{
    const std::int64_t seconds = reader.Int64();
    // One flag covers all times of the block: when set, each is followed by a 32-bit fraction,
    // which is read and dropped.
    if (flags & AttrSubsecondTimes)
        reader.UInt32();
    return seconds;
}

void SkipExtended(TSftpPacketReader& reader, std::uint32_t flags)
{
    if (!(flags & AttrExtended))
        return;
    // Each extension is a pair of strings, a name and its data, hence two reads for each count.
    for (std::uint32_t count = reader.UInt32(); count > 0; --count) {
        reader.Bytes();
        reader.Bytes();
    }
}

TSftpAttributes ReadVersion3(TSftpPacketReader& reader)
{
    TSftpAttributes attributes;
    const std::uint32_t flags = reader.UInt32();
    if (flags & AttrSize)
        attributes.Size = reader.UInt64();
    if (flags & AttrUidGid) {
        attributes.OwnerId = reader.UInt32();
        attributes.GroupId = reader.UInt32();
    }
    if (flags & AttrPermissions) {
        attributes.Permissions = reader.UInt32();
        // Without permissions the type keeps its initial value, and IsDirectoryEntry has to go by
        // the long name.
        attributes.Type = TypeOfMode(*attributes.Permissions);
    }
    // In this version one bit announces both times, each as 32-bit seconds.
    if (flags & AttrAccessTime) {
        attributes.AccessTime = reader.UInt32();
        attributes.ModifyTime = reader.UInt32();
    }
    SkipExtended(reader, flags);
    return attributes;
}

} // namespace

TSftpAttributes TSftpAttributes::Read(TSftpPacketReader& reader, int version)
{
    if (version <= 3)
        return ReadVersion3(reader);
    TSftpAttributes attributes;
    const std::uint32_t flags = reader.UInt32();
    // Always present from version 4 on, with no flag. The value is not checked against the
    // enumeration, so code that uses it as an index must test its range.
    attributes.Type = TSftpFileType(reader.Byte());
    if (flags & AttrSize)
        attributes.Size = reader.UInt64();
    // The version is tested along with the bit, so in an older version the bit consumes nothing.
    if (version >= 6 && (flags & AttrAllocationSize))
        attributes.AllocationSize = reader.UInt64();
    if (flags & AttrOwnerGroup) {
        attributes.Owner = reader.Text();
        attributes.Group = reader.Text();
    }
    if (flags & AttrPermissions)
        attributes.Permissions = reader.UInt32();
    if (flags & AttrAccessTime)
        attributes.AccessTime = ReadTime(reader, flags);
    if (flags & AttrCreateTime)
        attributes.CreateTime = ReadTime(reader, flags);
    if (flags & AttrModifyTime)
        attributes.ModifyTime = ReadTime(reader, flags);
    if (version >= 6 && (flags & AttrChangeTime))
        attributes.ChangeTime = ReadTime(reader, flags);
    if (flags & AttrAcl)
        reader.Bytes();
    // Version 5 sends one word here and version 6 a second one, so 4 or 8 bytes are passed over.
    if (version >= 5 && (flags & AttrBits)) {
        reader.UInt32();
        if (version >= 6)
            reader.UInt32();
    }
    if (version >= 6) {
        if (flags & AttrTextHint)
            attributes.TextHint = reader.Byte();
        if (flags & AttrMimeType)
            attributes.MimeType = reader.Text();
        if (flags & AttrLinkCount)
            attributes.LinkCount = reader.UInt32();
        if (flags & AttrUntranslatedName)
            attributes.UntranslatedName = reader.Text();
    }
    SkipExtended(reader, flags);
    return attributes;
}

void TSftpAttributes::Write(TSftpPacketWriter& writer, int version) const
{
    // The flags must name exactly the fields written below, in the same order. Owner, group and
    // the remaining fields are never sent, even when they are set.
    std::uint32_t flags = (Size ? AttrSize : 0) | (Permissions ? AttrPermissions : 0);
    if (version <= 3) {
        // One bit stands for both times, so if only one of them is known neither is sent.
        if (AccessTime && ModifyTime)
            flags |= AttrAccessTime;
        writer.UInt32(flags);
        if (Size)
            writer.UInt64(*Size);
        if (Permissions)
            writer.UInt32(*Permissions);
        if (flags & AttrAccessTime)
            writer.UInt32(std::uint32_t(*AccessTime)).UInt32(std::uint32_t(*ModifyTime));
        return;
    }
    // From version 4 each time has its own bit and can be sent alone. The subsecond bit stays
    // clear, so a time is just its 8 bytes of seconds.
    flags |= (AccessTime ? AttrAccessTime : 0) | (ModifyTime ? AttrModifyTime : 0);
    writer.UInt32(flags).Byte(std::uint8_t(Type));
    if (Size)
        writer.UInt64(*Size);
    if (Permissions)
        writer.UInt32(*Permissions);
    if (AccessTime)
        writer.UInt64(std::uint64_t(*AccessTime));
    if (ModifyTime)
        writer.UInt64(std::uint64_t(*ModifyTime));
}

} // namespace Quillax
