#include "PlugIns/Internet/Icq/Oscar.h"

#include "Platform/Network/NetStream.h"

#include <QtEndian>

namespace Quillax::Oscar {

TWriter& TWriter::Word(std::uint16_t value)
{
    const std::uint16_t big = qToBigEndian(value);
    FBytes.append(reinterpret_cast<const char*>(&big), sizeof big);
    return *this;
}

TWriter& TWriter::Long(std::uint32_t value)
{
    const std::uint32_t big = qToBigEndian(value);
    FBytes.append(reinterpret_cast<const char*>(&big), sizeof big);
    return *this;
}

TWriter& TWriter::Byte(std::uint8_t value)
{
    FBytes.append(char(value));
    return *this;
}

TWriter& TWriter::Bytes(const QByteArray& bytes)
{
    FBytes.append(bytes);
    return *this;
}

TWriter& TWriter::Tlv(std::uint16_t type, const QByteArray& value)
{
    return Word(type).Word(std::uint16_t(value.size())).Bytes(value);
}

TWriter& TWriter::ShortText(const QByteArray& text)
{
    return Byte(std::uint8_t(text.size())).Bytes(text);
}

QByteArray TReader::Bytes(qsizetype count)
{
    if (count < 0 || FPosition + count > FBytes.size())
        throw ENetError("The ICQ server sent a malformed packet");
    QByteArray bytes = FBytes.mid(FPosition, count);
    FPosition += count;
    return bytes;
}

std::uint16_t TReader::Word()
{
    return qFromBigEndian<std::uint16_t>(Bytes(2).constData());
}

std::uint32_t TReader::Long()
{
    return qFromBigEndian<std::uint32_t>(Bytes(4).constData());
}

std::uint8_t TReader::Byte()
{
    return std::uint8_t(Bytes(1)[0]);
}

QByteArray TReader::Rest()
{
    return Bytes(FBytes.size() - FPosition);
}

std::map<std::uint16_t, QByteArray> ReadTlvs(TReader& reader)
{
    std::map<std::uint16_t, QByteArray> tlvs;
    while (!reader.AtEnd()) {
        const std::uint16_t type = reader.Word();
        tlvs.emplace(type, reader.Bytes(reader.Word()));
    }
    return tlvs;
}

QByteArray SnacBytes(const TSnac& snac)
{
    return TWriter().Word(snac.Family).Word(snac.Subtype).Word(0).Long(snac.RequestId).Bytes(snac.Data).Result();
}

std::optional<TSnac> SnacOf(const QByteArray& frameData)
{
    if (frameData.size() < 10)
        return std::nullopt;
    TReader reader(frameData);
    TSnac snac;
    snac.Family = reader.Word();
    snac.Subtype = reader.Word();
    reader.Word();
    snac.RequestId = reader.Long();
    snac.Data = reader.Rest();
    return snac;
}

QByteArray RoastPassword(const QByteArray& password)
{
    static constexpr unsigned char Table[] = {0xF3, 0x26, 0x81, 0xC4, 0x39, 0x86, 0xDB, 0x92,
                                              0x71, 0xA3, 0xB9, 0xE6, 0x53, 0x7A, 0x95, 0x7C};
    QByteArray roasted = password;
    for (qsizetype i = 0; i < roasted.size(); ++i)
        roasted[i] = char(roasted[i] ^ Table[i % sizeof Table]);
    return roasted;
}

QString XmlField(const QString& xml, const QString& tag)
{
    const QString open = '<' + tag + '>';
    const qsizetype start = xml.indexOf(open);
    const qsizetype end = xml.indexOf("</" + tag + '>', start);
    if (start < 0 || end < 0)
        return {};
    return xml.mid(start + open.size(), end - start - open.size())
        .replace("&lt;", "<")
        .replace("&gt;", ">")
        .replace("&quot;", "\"")
        .replace("&amp;", "&");
}

QString XmlEscaped(const QString& text)
{
    return QString(text).replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;").replace('"', "&quot;");
}

} // namespace Quillax::Oscar
