// The data connections of an FTP session: passive and active, under TLS where the control connection is, and the
// listings and transfers that run over them.

#include "PlugIns/Internet/Ftp/Client/FtpClient.h"

#include "Platform/Base/Finally.h"
#include "Platform/Network/NetStream.h"
#include "Platform/Text/Format.h"
#include "PlugIns/Internet/Common/AnnouncedSize.h"

#include <QRegularExpression>

namespace Quillax {

namespace {

constexpr std::int64_t BlockSize = 256 * 1024;

bool IsIpv6(const QString& address)
{
    return address.contains(u':');
}

/// Local CR LF to LF after an ASCII download; a CR at the end of a block waits for the next one.
QByteArray FromNetAscii(QByteArray bytes, bool& pendingCr)
{
    QByteArray out;
    out.reserve(bytes.size() + 1);
    if (pendingCr && !bytes.startsWith('\n'))
        out += '\r';
    pendingCr = false;
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        const char c = bytes[at];
        if (c == '\r') {
            if (at + 1 == bytes.size()) {
                pendingCr = true;
                break;
            }
            if (bytes[at + 1] == '\n')
                continue;
        }
        out += c;
    }
    return out;
}

/// LF to CR LF for an ASCII upload; a CR LF already there stays one.
QByteArray ToNetAscii(const QByteArray& bytes, bool& lastWasCr)
{
    QByteArray out;
    out.reserve(bytes.size() + bytes.size() / 16);
    for (const char c : bytes) {
        if (c == '\n' && !lastWasCr)
            out += '\r';
        out += c;
        lastWasCr = c == '\r';
    }
    return out;
}

} // namespace

// ----- Data connections

void TFtpClient::SetData(TNetStream* data, TNetListener* listener)
{
    const std::lock_guard lock(FAbortMutex);
    FData = data;
    FListener = listener;
    if (FAborted) {
        if (data)
            data->Abort();
        if (listener)
            listener->Abort();
    }
}

void TFtpClient::ConnectPassive(std::unique_ptr<TNetStream>& data)
{
    // The address that the server proposes is never used: a server behind NAT gets it wrong, and a hostile one could
    // aim the client at another machine. The port goes with the control connection's peer.
    const QString peer = FControl->PeerAddress();
    int port = 0;
    if (FSettings.UseExtendedDataPort || IsIpv6(peer)) {
        const TFtpReply reply = Expect("EPSV", "229");
        static const QRegularExpression pattern(R"(\((.)\1\1(\d+)\1\))");
        const auto match = pattern.match(reply.Text());
        if (!match.hasMatch())
            throw EFtpError("The server's EPSV reply is not understood: " + reply.Shown());
        port = match.captured(2).toInt();
    } else {
        const TFtpReply reply = Expect("PASV", "227");
        static const QRegularExpression pattern(R"((\d+),\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+))");
        const auto match = pattern.match(reply.Text());
        if (!match.hasMatch())
            throw EFtpError("The server's PASV reply is not understood: " + reply.Shown());
        port = match.captured(5).toInt() * 256 + match.captured(6).toInt();
    }
    data = std::make_unique<TNetStream>();
    SetData(data.get());
    data->Connect(peer, CheckedPort(port), ReplyDeadline());
}

void TFtpClient::ListenActive(std::unique_ptr<TNetListener>& listener)
{
    listener = std::make_unique<TNetListener>();
    const QString local = FControl->LocalAddress();
    listener->Listen(local, 0);
    SetData(nullptr, listener.get());
    const int port = listener->Port();
    if (FSettings.UseExtendedDataPort || IsIpv6(local)) {
        Expect(Format("EPRT |%d|%s|%d|", IsIpv6(local) ? 2 : 1, local, port).toUtf8(), "2");
    } else {
        QString address = local;
        Expect(Format("PORT %s,%d,%d", address.replace(u'.', u','), port / 256, port % 256).toUtf8(), "2");
    }
}

std::unique_ptr<TNetStream> TFtpClient::OpenData(const QByteArray& command, std::int64_t restartAt, bool& started,
                                                 TStopOnData stopOnData)
{
    started = false;
    // Both outlive the catch below, which withdraws them from `Abort` before they go.
    std::unique_ptr<TNetStream> data;
    std::unique_ptr<TNetListener> listener;
    try {
        if (FSettings.Passive)
            ConnectPassive(data);
        else
            ListenActive(listener);
        if (restartAt > 0)
            Expect("REST " + QByteArray::number(qlonglong(restartAt)), "350");
        // Before the command a stop ends the transfer with nothing begun; after it the file may be under way.
        if (stopOnData == TStopOnData::LetsFileFinish)
            HoldCommandStop(true);
        SendLine(command);
        const TFtpReply reply = ReadReply();
        if (!reply.IsPreliminary())
            throw EFtpReplyError(reply);
        started = true;
        if (listener) {
            if (stopOnData == TStopOnData::LetsFileFinish)
                listener->SetStopEvents(HeldStopEvent());
            data = std::make_unique<TNetStream>();
            SetData(data.get(), listener.get());
            // Only the server may connect: the address of the control connection's peer.
            listener->Accept(*data, ReplyDeadline(), FControl->PeerAddress());
            SetData(data.get());
        }
        data->SetTap({.Bytes = [this](TNetDirection, std::uint64_t) { NoteMoved(); }});
        if (stopOnData == TStopOnData::LetsFileFinish)
            data->SetStopEvents(HeldStopEvent());
        if (FTlsActive && FSettings.ProtectData)
            data->StartTls(TlsOptions(), ReplyDeadline(), FControl.get());
    } catch (...) {
        SetData(nullptr);
        // Broken rather than ended: an upload's server would otherwise store an empty file in the old one's place.
        if (data)
            data->Break();
        throw;
    }
    return data;
}

void TFtpClient::FinishData(std::unique_ptr<TNetStream>& data, bool started)
{
    data->Close();
    SetData(nullptr);
    data.reset();
    if (!started)
        return;
    const TFtpReply reply = ReadReply();
    if (reply.Code / 100 != 2)
        throw EFtpReplyError(reply);
}

void TFtpClient::ReadDataLines(const QByteArray& command, TListingBudget& budget,
                               const std::function<void(const QByteArray&)>& take)
{
    bool started = false;
    std::unique_ptr<TNetStream> data = OpenData(command, 0, started);
    data->SetStopEvents(FCommandStop);
    try {
        while (std::optional<QByteArray> line = data->ReadLineBytes(ReplyDeadline())) {
            budget.Count(std::uint64_t(line->size()) + 1);
            take(*line);
        }
    } catch (const EListingTooLarge&) {
        AbandonData(data, started);
        throw;
    } catch (const ENetAborted&) {
        // The listing's reply is still to come: the session is out of step.
        SetData(nullptr);
        FLoggedIn = false;
        throw;
    } catch (...) {
        SetData(nullptr);
        throw;
    }
    FinishData(data, started);
}

void TFtpClient::AbandonData(std::unique_ptr<TNetStream>& data, bool started)
{
    data->Close();
    SetData(nullptr);
    data.reset();
    // The closed connection tells the server; its reply, whatever it says, keeps the session in step.
    if (started) {
        try {
            ReadReply();
        } catch (const std::exception&) {
            // A session that gives no reply is closed by the wait; the caller's error is the one to report.
        }
    }
}

TFtpListing TFtpClient::List(const TFtpPath& path, TListingBudget* budget)
{
    TListingBudget own;
    const bool mlsd = Supports("MLSD");
    TFtpListingReader reader(mlsd ? TFtpListingFormat::Mlsd : TFtpListingFormat::Unix, NowUtc());
    // "-a" shows dot files on the servers that take it; a path is listed as given.
    ReadDataLines(mlsd ? Argument("MLSD", path) : Argument("LIST -a", path), budget ? *budget : own,
                  [&](const QByteArray& line) { reader.Add(line); });
    FLastListing = reader.Take();
    return FLastListing;
}

void TFtpClient::ListLines(const TFtpPath& specifier, bool details, const std::function<void(const QByteArray&)>& take)
{
    TListingBudget budget;
    ReadDataLines(Argument(details ? "LIST" : "NLST", specifier), budget, take);
}

QString TFtpClient::ListText(const TFtpPath& specifier, bool details)
{
    // Held as bytes and decoded once: the text of a large listing is not held twice over.
    QByteArray text;
    bool first = true;
    ListLines(specifier, details, [&](const QByteArray& line) {
        if (!std::exchange(first, false))
            text.append("\r\n");
        text.append(line);
    });
    return QString::fromUtf8(text);
}

// ----- Transfers

TFtpClient::TFileInFlight::TFileInFlight(TFtpClient& client, bool holdsStop) : FClient(client)
{
    if (holdsStop && client.FCommandStop)
        FHeld.emplace(*client.FCommandStop, StalledTransferGrace, client.FCommandNotice);
    client.FHeldStop = FHeld ? &*FHeld : nullptr;
}

TFtpClient::TFileInFlight::~TFileInFlight()
{
    FClient.FHeldStop = nullptr;
    FClient.HoldCommandStop(false);
}

void TFtpClient::TFileInFlight::Measure(const TNetStream* data)
{
    if (FHeld)
        FHeld->Measure(data);
}

void TFtpClient::TFileInFlight::RaiseIfGivenUp(const QString& transfer, bool started) const
{
    if (!FHeld || !FHeld->HasGivenUp())
        return;
    FClient.Abort();
    throw EFtpTransferError(FHeld->GivenUpText(transfer), started, std::nullopt);
}

void TFtpClient::Store(TStream& source, const TFtpPath& remote, std::int64_t offset, int maxSpeed)
{
    const TInstant begun = TClock::Now();
    bool started = false;
    const std::int64_t expected = std::max<std::int64_t>(source.Size() - offset, 0);
    if (FEvents.WorkBegin)
        FEvents.WorkBegin(TFtpDirection::Upload, expected);
    // The server writes its file in place: a stop lets it finish rather than leave it cut short.
    TFileInFlight inFlight(*this);
    // A throttled upload writes at least once a second, so that its pauses never look like a stalled server.
    const std::int64_t blockSize = maxSpeed > 0 ? std::min<std::int64_t>(BlockSize, maxSpeed) : BlockSize;
    try {
        source.SetPosition(offset);
        std::unique_ptr<TNetStream> data =
            OpenData(Argument("STOR", remote), offset, started, TStopOnData::LetsFileFinish);
        bool replied = false;
        // Before the data connection closes: the held stop no longer asks about it, nor `Abort` reaches it. Cut short,
        // it is broken, so that the server does not take what reached it for the whole file.
        const TFinally withdraw([&] {
            inFlight.Measure(nullptr);
            SetData(nullptr);
            if (!replied)
                data->Break();
        });
        // A slow server drains full buffers for seconds on end while nothing is written: what it takes counts.
        inFlight.Measure(data.get());
        const bool ascii = FSettings.TransferType == TFtpTransferType::Ascii;
        bool lastWasCr = false;
        std::int64_t done = 0;
        QByteArray block(blockSize, Qt::Uninitialized);
        for (;;) {
            const std::int64_t read = source.Read(block.data(), blockSize);
            if (read <= 0)
                break;
            const QByteArrayView bytes(block.constData(), read);
            if (ascii)
                data->Write(ToNetAscii(bytes.toByteArray(), lastWasCr), ReplyDeadline());
            else
                data->Write(bytes, ReplyDeadline());
            done += read;
            if (FEvents.Work)
                FEvents.Work(TFtpDirection::Upload, done);
            if (maxSpeed > 0 && FAbortedEvent.WaitFor(begun + TMilliseconds(done * 1000 / maxSpeed)))
                throw ENetAborted("Aborted");
        }
        // The connection stays open until the reply, so that what the server still takes of it is seen.
        data->FinishSending(ReplyDeadline());
        const TFtpReply reply = ReadReply();
        replied = true;
        if (reply.Code / 100 != 2)
            throw EFtpReplyError(reply);
    } catch (const EFtpReplyError& error) {
        if (FEvents.WorkEnd)
            FEvents.WorkEnd(TFtpDirection::Upload);
        throw EFtpTransferError(error.Message(), started, error.Code());
    } catch (const std::exception& error) {
        if (FEvents.WorkEnd)
            FEvents.WorkEnd(TFtpDirection::Upload);
        inFlight.RaiseIfGivenUp("upload", started);
        throw EFtpTransferError(MessageOf(error), started, std::nullopt);
    }
    if (FEvents.WorkEnd)
        FEvents.WorkEnd(TFtpDirection::Upload);
}

std::int64_t TFtpClient::Retrieve(const TFtpPath& remote, TStream& sink, std::int64_t offset, std::int64_t announced,
                                  const TEvent* stop)
{
    bool started = false;
    std::int64_t done = 0;
    const auto end = [&] {
        if (FEvents.WorkEnd)
            FEvents.WorkEnd(TFtpDirection::Download);
    };
    const TFileInFlight inFlight(*this, !stop);
    try {
        if (stop && stop->IsSet())
            throw ENetAborted("Operation aborted");
        std::unique_ptr<TNetStream> data =
            OpenData(Argument("RETR", remote), offset, started, stop ? TStopOnData::Ends : TStopOnData::LetsFileFinish);
        data->SetStopEvents(stop);
        if (FEvents.WorkBegin)
            FEvents.WorkBegin(TFtpDirection::Download, announced > offset ? announced - offset : -1);
        const bool ascii = FSettings.TransferType == TFtpTransferType::Ascii;
        bool pendingCr = false;
        QByteArray block(BlockSize, Qt::Uninitialized);
        try {
            for (;;) {
                const std::size_t read = data->Read(block.data(), std::size_t(BlockSize), ReplyDeadline());
                if (read == 0)
                    break;
                if (ascii)
                    sink.WriteBytes(FromNetAscii(QByteArray(block.constData(), qsizetype(read)), pendingCr));
                else
                    sink.Write(block.constData(), std::int64_t(read));
                done += std::int64_t(read);
                if (FEvents.Work)
                    FEvents.Work(TFtpDirection::Download, done);
            }
            if (pendingCr)
                sink.WriteBytes("\r");
        } catch (...) {
            SetData(nullptr);
            throw;
        }
        FinishData(data, started);
        // The count is of the bytes on the wire: ASCII only adds carriage returns there, so a file that arrived
        // whole never counts less than the size the server gave.
        RequireAnnouncedSize(offset + done, announced);
    } catch (const EFtpReplyError& error) {
        end();
        throw EFtpTransferError(error.Message(), started, error.Code());
    } catch (const std::exception& error) {
        end();
        if (stop && stop->IsSet())
            Abort();
        inFlight.RaiseIfGivenUp("download", started);
        throw EFtpTransferError(MessageOf(error), started, std::nullopt);
    }
    end();
    return done;
}

} // namespace Quillax
