#include "Platform/Network/NetStream.h"
#include "Platform/Text/Encoding.h"
#include "PlugIns/Internet/Icq/IcqClient.h"
#include "PlugIns/Internet/Icq/Oscar.h"

#include <QRandomGenerator>
#include <QtEndian>

namespace Quillax {
namespace {

using namespace Oscar;

constexpr TMilliseconds ConnectTimeout{60000};
constexpr TMilliseconds WriteTimeout{60000};
constexpr TMilliseconds LogOffTimeout{5000};
constexpr std::uint16_t MetaFamily = 0x15;
constexpr std::uint8_t MetaSuccess = 0x0A;

struct TFrame {
    std::uint8_t Channel = 0;
    QByteArray Data;
};

/// Little-endian, as the fields inside a meta request are.
QByteArray LittleWord(std::uint16_t value)
{
    const std::uint16_t little = qToLittleEndian(value);
    return QByteArray(reinterpret_cast<const char*>(&little), sizeof little);
}

QByteArray LittleLong(std::uint32_t value)
{
    const std::uint32_t little = qToLittleEndian(value);
    return QByteArray(reinterpret_cast<const char*>(&little), sizeof little);
}

/// A plain-text message: ASCII as it is, anything else in UCS-2.
QByteArray MessageBlock(const QString& text)
{
    const bool ascii = std::ranges::all_of(text, [](QChar c) { return c.unicode() < 128; });
    QByteArray bytes;
    if (ascii) {
        bytes = text.toLatin1();
    } else {
        for (const QChar c : text)
            bytes += TWriter().Word(c.unicode()).Result();
    }
    const QByteArray message = TWriter().Word(ascii ? 0x0000 : 0x0002).Word(0).Bytes(bytes).Result();
    return TWriter()
        .Byte(5)
        .Byte(1)
        .Word(1)
        .Byte(1) // required capabilities: text
        .Byte(1)
        .Byte(1)
        .Word(std::uint16_t(message.size()))
        .Bytes(message)
        .Result();
}

class TOscarClient final : public IIcqClient {
public:
    TOscarClient(TIcqEvents events, const TEvent* stop) : FEvents(std::move(events)) { FStream.SetStopEvents(stop); }
    ~TOscarClient() override { Disconnect(); }

    void Login(const TIcqLogin& login) override
    {
        try {
            FUin = login.Uin;
            const auto [host, port, cookie] = Authorise(login);
            OpenSession(host, port, cookie);
            FLoggedIn = true;
        } catch (const ENetAborted&) {
            Disconnect();
            throw;
        } catch (const std::exception& error) {
            Disconnect();
            FEvents.ConnectionFailed(QString::fromUtf8(error.what()));
            return;
        }
        FEvents.LoggedIn();
    }

    bool LoggedIn() const override { return FLoggedIn; }

    void SendMessage(std::uint32_t uin, const QString& text) override
    {
        const QByteArray cookie = TWriter().Long(QRandomGenerator::global()->generate()).Long(FNextRequest).Result();
        TWriter data;
        data.Bytes(cookie).Word(1).ShortText(QByteArray::number(uin)).Tlv(2, MessageBlock(text)).Tlv(6, {});
        SendSnac({.Family = 4, .Subtype = 6, .RequestId = FNextRequest++, .Data = data.Result()});
    }

    void SendSMS(const QString& destination, const QString& text) override
    {
        const QString xml = "<icq_sms_message><destination>" + XmlEscaped(destination) + "</destination><text>" +
                            XmlEscaped(text) + "</text><codepage>1252</codepage><senders_UIN>" + QString::number(FUin) +
                            "</senders_UIN><send_time></send_time></icq_sms_message>";
        const QByteArray body = ToUtf8(xml) + '\0';
        QByteArray request = LittleLong(FUin) + LittleWord(0x07D0) + LittleWord(FSequence++) + LittleWord(0x1482) +
                             TWriter()
                                 .Word(1)
                                 .Word(0x16)
                                 .Bytes(QByteArray(16, '\0'))
                                 .Word(0)
                                 .Word(std::uint16_t(body.size()))
                                 .Bytes(body)
                                 .Result();
        request.prepend(LittleWord(std::uint16_t(request.size())));
        SendSnac({.Family = MetaFamily,
                  .Subtype = 2,
                  .RequestId = FNextRequest++,
                  .Data = TWriter().Tlv(1, request).Result()});
    }

    void Process(TDeadline deadline, const std::function<bool()>& isDone) override
    {
        while (!isDone()) {
            TFrame frame;
            try {
                frame = ReadFrame(deadline);
            } catch (const ENetTimeout&) {
                return;
            }
            if (frame.Channel == SignOff)
                throw ENetError("The ICQ server closed the session");
            if (const auto snac = SnacOf(frame.Data); snac && frame.Channel == Data && snac->Family == MetaFamily)
                HandleMeta(*snac);
        }
    }

    /// The server closes once it has taken all that came before the goodbye, which is how we know that it has.
    void LogOff() override
    {
        if (FStream.Descriptor() >= 0) {
            SendFrame(SignOff, {});
            try {
                const TDeadline deadline(LogOffTimeout);
                for (char buffer[512]; FStream.Read(buffer, sizeof buffer, deadline) > 0;) {
                }
            } catch (const ENetError&) {
            }
        }
        Disconnect();
    }

    void Disconnect() override
    {
        FLoggedIn = false;
        FStream.Close();
    }

private:
    struct TAuthorisation {
        QString Host;
        int Port;
        QByteArray Cookie;
    };

    TAuthorisation Authorise(const TIcqLogin& login)
    {
        FStream.Connect(login.Server, login.Port, ConnectTimeout);
        ExpectHello();
        TWriter signOn;
        signOn.Long(1)
            .Tlv(1, QByteArray::number(login.Uin))
            .Tlv(2, RoastPassword(ToUtf8(login.Password)))
            .Tlv(3, "Quillax")
            .Tlv(0x0E, "us")
            .Tlv(0x0F, "en");
        SendFrame(SignOn, signOn.Result());
        const TFrame answer = ReadFrame(Infinite);
        TReader reader(answer.Data);
        const auto tlvs = ReadTlvs(reader);
        FStream.Close();
        if (const auto error = tlvs.find(8); error != tlvs.end())
            throw ENetError("The ICQ server refused the login (error " +
                            QString::number(TReader(error->second).Word()) + ")");
        const auto address = tlvs.find(5);
        const auto cookie = tlvs.find(6);
        if (address == tlvs.end() || cookie == tlvs.end())
            throw ENetError("The ICQ server sent no session address");
        const QString text = QString::fromLatin1(address->second);
        const qsizetype colon = text.lastIndexOf(u':');
        return {colon < 0 ? text : text.left(colon), colon < 0 ? login.Port : CheckedPort(text.mid(colon + 1).toInt()),
                cookie->second};
    }

    void OpenSession(const QString& host, int port, const QByteArray& cookie)
    {
        FStream.Connect(host, port, ConnectTimeout);
        ExpectHello();
        SendFrame(SignOn, TWriter().Long(1).Tlv(6, cookie).Result());
        for (;;) {
            const TFrame frame = ReadFrame(Infinite);
            if (frame.Channel == SignOff)
                throw ENetError("The ICQ server ended the session");
            if (const auto snac = SnacOf(frame.Data); snac && snac->Family == 1 && snac->Subtype == 3)
                break;
        }
        // Client ready, for the generic service, messages and meta requests.
        TWriter ready;
        for (const std::uint16_t family : {std::uint16_t(1), std::uint16_t(4), MetaFamily})
            ready.Word(family).Word(family == 1 ? 3 : 1).Word(0x0110).Word(0x047B);
        SendSnac({.Family = 1, .Subtype = 2, .RequestId = FNextRequest++, .Data = ready.Result()});
    }

    void HandleMeta(const TSnac& snac)
    {
        TReader reader(snac.Data);
        const auto tlvs = ReadTlvs(reader);
        const auto block = tlvs.find(1);
        if (snac.Subtype != 3 || block == tlvs.end() || block->second.size() < 13)
            return;
        // Length, account, type and sequence come first, then the subtype and the result.
        const std::uint8_t result = std::uint8_t(block->second[12]);
        const QString xml = FromUtf8(block->second.mid(13));
        if (xml.contains("<sms_response>")) {
            if (result != MetaSuccess)
                return FEvents.SmsRefused();
            FEvents.SmsAck({.Source = XmlField(xml, "source"),
                            .Network = XmlField(xml, "network"),
                            .MessageId = XmlField(xml, "message_id"),
                            .Deliverable = XmlField(xml, "deliverable").compare("Yes", Qt::CaseInsensitive) == 0});
        } else if (xml.contains("<sms_message>")) {
            FEvents.SmsReply(
                {.Source = XmlField(xml, "source"), .Sender = XmlField(xml, "sender"), .Time = XmlField(xml, "time")});
        }
    }

    void ExpectHello()
    {
        if (ReadFrame(ConnectTimeout).Channel != SignOn)
            throw ENetError("The server does not speak ICQ");
    }

    void ReadExactly(char* buffer, std::size_t size, TDeadline deadline)
    {
        for (std::size_t done = 0; done < size;) {
            const std::size_t read = FStream.Read(buffer + done, size - done, deadline);
            if (read == 0)
                throw ENetError("The ICQ server closed the connection");
            done += read;
        }
    }

    TFrame ReadFrame(TDeadline deadline)
    {
        char header[6];
        ReadExactly(header, sizeof header, deadline);
        if (header[0] != '*')
            throw ENetError("The ICQ server sent a malformed packet");
        TFrame frame{.Channel = std::uint8_t(header[1])};
        frame.Data.resize(qFromBigEndian<std::uint16_t>(header + 4));
        ReadExactly(frame.Data.data(), std::size_t(frame.Data.size()), deadline);
        return frame;
    }

    void SendFrame(std::uint8_t channel, const QByteArray& data)
    {
        const QByteArray frame = TWriter()
                                     .Byte('*')
                                     .Byte(channel)
                                     .Word(FFrameSequence++)
                                     .Word(std::uint16_t(data.size()))
                                     .Bytes(data)
                                     .Result();
        FStream.Write(frame, WriteTimeout);
    }

    void SendSnac(const TSnac& snac) { SendFrame(Data, SnacBytes(snac)); }

    TIcqEvents FEvents;
    TNetStream FStream;
    std::uint32_t FUin = 0;
    bool FLoggedIn = false;
    std::uint16_t FFrameSequence = std::uint16_t(QRandomGenerator::global()->bounded(0x8000));
    std::uint32_t FNextRequest = 1;
    std::uint16_t FSequence = 1;
};

} // namespace

std::unique_ptr<IIcqClient> CreateIcqClient(TIcqEvents events, const TEvent* stop)
{
    return std::make_unique<TOscarClient>(std::move(events), stop);
}

} // namespace Quillax
