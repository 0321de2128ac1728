#include "PlugIns/Internet/Sftp/SftpPacket.h"

#include <QtEndian>

namespace Quillax {

TSftpPacketWriter::TSftpPacketWriter(std::uint8_t type)
{
    FBytes.reserve(64);
    FBytes.append(4, '\0');
    Byte(type);
}

TSftpPacketWriter::TSftpPacketWriter(std::uint8_t type, std::uint32_t id) : TSftpPacketWriter(type)
{
    UInt32(id);
}

TSftpPacketWriter& TSftpPacketWriter::Byte(std::uint8_t value)
{
    FBytes.append(char(value));
    return *this;
}

TSftpPacketWriter& TSftpPacketWriter::UInt32(std::uint32_t value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    FBytes.append(bytes, 4);
    return *this;
}

TSftpPacketWriter& TSftpPacketWriter::UInt64(std::uint64_t value)
{
    char bytes[8];
    qToBigEndian(value, bytes);
    FBytes.append(bytes, 8);
    return *this;
}

TSftpPacketWriter& TSftpPacketWriter::Bytes(QByteArrayView value)
{
    UInt32(std::uint32_t(value.size()));
    return Raw(value);
}

TSftpPacketWriter& TSftpPacketWriter::Raw(QByteArrayView value)
{
    FBytes.append(value.data(), value.size());
    return *this;
}

QByteArray TSftpPacketWriter::Finish()
{
    qToBigEndian(std::uint32_t(FBytes.size() - 4), FBytes.data());
    return std::move(FBytes);
}

const char* TSftpPacketReader::Take(qsizetype count)
{
    if (count < 0 || count > FBody.size() - FPosition)
        throw ESftpProtocolError("The server sent a malformed SFTP packet");
    const char* start = FBody.constData() + FPosition;
    FPosition += count;
    return start;
}

std::uint8_t TSftpPacketReader::Byte()
{
    return std::uint8_t(*Take(1));
}

std::uint32_t TSftpPacketReader::UInt32()
{
    return qFromBigEndian<std::uint32_t>(Take(4));
}

std::uint64_t TSftpPacketReader::UInt64()
{
    return qFromBigEndian<std::uint64_t>(Take(8));
}

QByteArray TSftpPacketReader::Bytes()
{
    const std::uint32_t length = UInt32();
    const char* start = Take(qsizetype(length));
    return QByteArray(start, qsizetype(length));
}

} // namespace Quillax
