#pragma once

// The pieces of OSCAR that the client speaks: FLAP frames, SNAC commands and TLV fields, all big-endian.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>

namespace Quillax::Oscar {

enum TChannel : std::uint8_t { SignOn = 1, Data = 2, SignOff = 4 };

/// Appends big-endian numbers and fields.
class TWriter {
public:
    TWriter& Word(std::uint16_t value);
    TWriter& Long(std::uint32_t value);
    TWriter& Byte(std::uint8_t value);
    TWriter& Bytes(const QByteArray& bytes);
    TWriter& Tlv(std::uint16_t type, const QByteArray& value);
    /// A text with a leading byte of its length.
    TWriter& ShortText(const QByteArray& text);
    const QByteArray& Result() const { return FBytes; }

private:
    QByteArray FBytes;
};

/// Reads what `TWriter` writes. Reading past the end raises `ENetError`.
class TReader {
public:
    explicit TReader(QByteArray bytes) : FBytes(std::move(bytes)) {}
    std::uint16_t Word();
    std::uint32_t Long();
    std::uint8_t Byte();
    QByteArray Bytes(qsizetype count);
    QByteArray Rest();
    bool AtEnd() const { return FPosition >= FBytes.size(); }

private:
    QByteArray FBytes;
    qsizetype FPosition = 0;
};

/// The TLVs of a block, by type; a type that comes twice keeps its first value.
std::map<std::uint16_t, QByteArray> ReadTlvs(TReader& reader);

struct TSnac {
    std::uint16_t Family = 0;
    std::uint16_t Subtype = 0;
    std::uint32_t RequestId = 0;
    QByteArray Data;
};

QByteArray SnacBytes(const TSnac& snac);
std::optional<TSnac> SnacOf(const QByteArray& frameData);

/// The password as the sign-on frame carries it.
QByteArray RoastPassword(const QByteArray& password);

/// The text between <tag> and </tag>, unescaped; empty when missing.
QString XmlField(const QString& xml, const QString& tag);
QString XmlEscaped(const QString& text);

} // namespace Quillax::Oscar
