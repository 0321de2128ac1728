#pragma once

// The bytes of SFTP packets: big-endian integers and length-prefixed strings, read with every length checked.

#include "Platform/Base/Exception.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace Quillax {

/// A reply that does not parse, or a server that breaks the protocol.
QUILLAX_EXCEPTION(ESftpProtocolError, Exception);

/// A request being built. `Finish` puts the length in front.
class TSftpPacketWriter {
public:
    /// Starts a request of that type; `id` is left out for INIT.
    explicit TSftpPacketWriter(std::uint8_t type);
    TSftpPacketWriter(std::uint8_t type, std::uint32_t id);

    TSftpPacketWriter& Byte(std::uint8_t value);
    TSftpPacketWriter& Boolean(bool value) { return Byte(value ? 1 : 0); }
    TSftpPacketWriter& UInt32(std::uint32_t value);
    TSftpPacketWriter& UInt64(std::uint64_t value);
    TSftpPacketWriter& Bytes(QByteArrayView value);
    /// A name or path, in UTF-8.
    TSftpPacketWriter& Text(const QString& value) { return Bytes(value.toUtf8()); }
    /// Appends without a length.
    TSftpPacketWriter& Raw(QByteArrayView value);

    /// The whole packet, length first.
    QByteArray Finish();

private:
    QByteArray FBytes;
};

/// The body of one reply, after its length.
class TSftpPacketReader {
public:
    explicit TSftpPacketReader(QByteArray body) : FBody(std::move(body)) {}

    std::uint8_t Byte();
    bool Boolean() { return Byte() != 0; }
    std::uint32_t UInt32();
    std::uint64_t UInt64();
    std::int64_t Int64() { return std::int64_t(UInt64()); }
    QByteArray Bytes();
    QString Text() { return QString::fromUtf8(Bytes()); }
    bool AtEnd() const { return FPosition >= FBody.size(); }
    qsizetype Size() const { return FBody.size(); }

private:
    const char* Take(qsizetype count);

    QByteArray FBody;
    qsizetype FPosition = 0;
};

} // namespace Quillax
