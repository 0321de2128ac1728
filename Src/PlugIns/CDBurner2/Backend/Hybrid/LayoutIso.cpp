// The ISO 9660 and Joliet parts of a layout: volume descriptors, path tables, directory records and the boot
// catalogue.

#include "PlugIns/CDBurner2/Backend/Hybrid/Layout.h"
#include "PlugIns/CDBurner2/Backend/Hybrid/LayoutParts.h"

#include <algorithm>
#include <unordered_map>

namespace Quillax::Hybrid {

using namespace Parts;

namespace {

// High byte first, as Joliet has it: "A" becomes 00 41. The result has two bytes for each UTF-16
// unit, so its length is always even.
QByteArray JolietBytes(const QString& name)
{
    QByteArray bytes;
    for (const QChar c : name) {
        bytes.append(char(c.unicode() >> 8));
        bytes.append(char(c.unicode() & 0xFF));
    }
    return bytes;
}

} // namespace

QByteArray TLayout::DirectoryRecord(const TNode& node, std::uint32_t block, std::uint32_t size, bool isFolder,
                                    const QByteArray& name, bool lastExtent) const
{
    // The padding byte after a name of even length keeps the record's length even: "README.TXT;1"
    // has 12 bytes and gives 33 + 12 + 1 = 46. The length has to fit in byte 0, so a name may have
    // 221 bytes at most.
    const int length = 33 + int(name.size()) + (name.size() % 2 == 0 ? 1 : 0);
    TBytes record(length);
    record.Put8(0, unsigned(length));
    record.Put32Both(2, block);
    record.Put32Both(10, size);
    record.PutBytes(18, IsoRecordTime(node.Modified));
    // Bit 0x02 marks a folder; 0x80 says that the file goes on in the next record.
    record.Put8(25, (isFolder ? 2 : 0) | (lastExtent ? 0 : 0x80));
    record.Put16Both(28, 1);
    record.Put8(32, unsigned(name.size()));
    record.PutBytes(33, name);
    return record.Bytes();
}

QByteArray TLayout::DirectoryRecords(int folder, bool joliet) const
{
    const TNode& self = FNodes[std::size_t(folder)];
    // The root stands in as its own parent, as ISO 9660 wants it.
    const TNode& parent = FNodes[std::size_t(std::max(self.Parent, 0))];
    const auto extentOf = [joliet](const TNode& node) {
        return std::pair{joliet ? node.JolietBlock : node.IsoBlock, joliet ? node.JolietSize : node.IsoSize};
    };
    std::vector<QByteArray> records;
    // The one-byte names 0 and 1 stand for the folder itself and its parent, and these two records
    // come ahead of the sorted children.
    records.push_back(
        DirectoryRecord(self, extentOf(self).first, extentOf(self).second, true, QByteArray(1, '\0'), true));
    records.push_back(
        DirectoryRecord(parent, extentOf(parent).first, extentOf(parent).second, true, QByteArray(1, '\1'), true));

    std::vector<int> children = self.Children;
    // ISO 9660 wants the records of a folder in the order of their names, whereas Children has the
    // order in which entries were added.
    std::ranges::sort(children, [&](int a, int b) {
        const TNode& first = FNodes[std::size_t(a)];
        const TNode& second = FNodes[std::size_t(b)];
        return joliet ? first.JolietName < second.JolietName : first.IsoName < second.IsoName;
    });
    for (const int child : children) {
        const TNode& node = FNodes[std::size_t(child)];
        // In the ISO 9660 tree a file's name gets the version ";1", a folder's does not.
        const QByteArray name = joliet ? JolietBytes(node.JolietName) : node.IsoName + (node.IsFolder ? "" : ";1");
        if (node.IsFolder) {
            records.push_back(DirectoryRecord(node, extentOf(node).first, extentOf(node).second, true, name, true));
            continue;
        }
        // A file of 4 GiB or more takes several records.
        std::int64_t offset = 0;
        // Runs at least once, so an empty file still gets a record, with block 0 and size 0. A
        // file one byte longer than MaxIsoExtent gets two: a full one flagged as continued, then
        // one of size 1. MaxIsoExtent has to be a multiple of BlockSize, or the second block
        // number would be wrong.
        do {
            const std::int64_t size = std::min(MaxIsoExtent, node.Size - offset);
            const bool last = offset + size >= node.Size;
            const std::uint32_t block = node.Size > 0 ? node.DataBlock + std::uint32_t(offset / BlockSize) : 0;
            records.push_back(DirectoryRecord(node, block, std::uint32_t(size), false, name, last));
            offset += size;
        } while (offset < node.Size);
    }

    QByteArray bytes;
    // With 2000 bytes in place, a record of 60 would end at 2060, so zeros fill up to 2048 and it
    // starts there. Readers take a zero length byte as the sign to go on to the next block.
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
    // Measures by making the records, so size and content cannot drift apart. Allocate calls this
    // before blocks are known, which works because a block number's width does not depend on its
    // value.
    return std::uint32_t(DirectoryRecords(folder, joliet).size());
}

QByteArray TLayout::PathTable(const std::vector<int>& order, bool joliet, bool bigEndian) const
{
    // Folders are numbered from 1 by their place in `order`. With root, A, B, Z and Z inside A,
    // the entry of Z names parent 2; the root names itself, 1.
    std::unordered_map<int, int> numbers;
    for (std::size_t index = 0; index < order.size(); ++index)
        numbers[order[index]] = int(index + 1);
    QByteArray table;
    for (const int folder : order) {
        const TNode& node = FNodes[std::size_t(folder)];
        const QByteArray name =
            folder == 0 ? QByteArray(1, '\0') : (joliet ? JolietBytes(node.JolietName) : node.IsoName);
        // Padded to an even length: the root's one-byte name gives 8 + 1 + 1 = 10, "DOCS" gives
        // 12.
        TBytes entry(8 + int(name.size()) + int(name.size() % 2));
        entry.Put8(0, unsigned(name.size()));
        const std::uint32_t block = joliet ? node.JolietBlock : node.IsoBlock;
        const unsigned parent = folder == 0 ? 1 : unsigned(numbers[node.Parent]);
        // Only the byte order differs, so one measured size serves both tables.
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
    // The size of the whole image, so Allocate has to be done before a descriptor is made.
    descriptor.Put32Both(80, FEnd);
    // The escape sequence by which readers tell Joliet from other supplementary descriptors.
    if (joliet)
        descriptor.PutBytes(88, "%/E");
    descriptor.Put16Both(120, 1);
    descriptor.Put16Both(124, 1);
    descriptor.Put16Both(128, BlockSize);
    const std::uint32_t pathSize = joliet ? FJolietPathSize : FIsoPathSize;
    const std::uint32_t* pathBlocks = joliet ? FJolietPathBlocks : FIsoPathBlocks;
    descriptor.Put32Both(132, pathSize);
    // Index 0 is the little-endian table and index 1 the big-endian one, as Finish writes them.
    descriptor.Put32(140, pathBlocks[0]);
    descriptor.Put32Big(148, pathBlocks[1]);
    const TNode& root = FNodes[0];
    // The root's record has a one-byte name and so 34 bytes, which exactly fills the space up to
    // offset 190.
    descriptor.PutBytes(156, DirectoryRecord(root, joliet ? root.JolietBlock : root.IsoBlock,
                                             joliet ? root.JolietSize : root.IsoSize, true, QByteArray(1, '\0'), true));
    // Unused text fields have to hold blanks, not the zeros that the block starts with.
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
    // Sixteen digits "0" and a zero byte mean that no date is given, here for expiry and effect.
    // The explicit 17 takes in the zero byte.
    descriptor.PutBytes(847, QByteArray("0000000000000000\0", 17));
    descriptor.PutBytes(864, QByteArray("0000000000000000\0", 17));
    descriptor.Put8(881, 1);
    return descriptor.Bytes();
}

QByteArray TLayout::BootRecord() const
{
    // Byte 0 stays 0, the type of a boot record.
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
    // The sixteen words of the first entry have to add up to 0 modulo 0x10000. Its checksum at 28
    // is still 0 while summing: a sum of 0xAA56 would give 0x55AA. The casts keep bytes such as
    // 0xAA from being extended as negative numbers, and the last mask turns 0x10000 into 0 when
    // the sum is 0.
    unsigned sum = 0;
    for (int offset = 0; offset < 32; offset += 2)
        sum += unsigned(static_cast<unsigned char>(catalog.Data()[offset])) |
               unsigned(static_cast<unsigned char>(catalog.Data()[offset + 1])) << 8;
    catalog.Put16(28, (0x10000 - (sum & 0xFFFF)) & 0xFFFF);
    catalog.Put8(32, 0x88); // bootable, no emulation
    catalog.Put16(38, 4);   // four virtual sectors are loaded
    // Counted from the start of the image, not from the UDF partition.
    catalog.Put32(40, FBoot->DataBlock);
    return catalog.Bytes();
}

} // namespace Quillax::Hybrid
