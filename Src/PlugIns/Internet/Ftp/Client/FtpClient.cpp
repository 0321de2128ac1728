#include "PlugIns/Internet/Ftp/Client/FtpClient.h"

#include "Platform/Base/Finally.h"
#include "Platform/Network/NetStream.h"
#include "Platform/Network/ReplyLines.h"
#include "Platform/Text/ControlEscape.h"
#include "Platform/Text/Format.h"
#include "PlugIns/Internet/Common/TlsFallback.h"
#include "PlugIns/Internet/Ftp/Client/FtpLineLog.h"

#include <QRegularExpression>

namespace Quillax {

namespace {

constexpr TMilliseconds DefaultConnectTimeout = std::chrono::seconds(60);
/// How long a closing session waits for the server's farewell, which changes nothing: a silent server holds up
/// neither the next connect nor the end of a run.
constexpr TMilliseconds QuitReplyTimeout = std::chrono::seconds(3);

/// "257 "/a/b" is the current directory", with doubled quotes inside the name.
QByteArray QuotedDirectory(const QByteArray& message)
{
    const qsizetype open = message.indexOf('"');
    if (open < 0)
        return message.trimmed();
    QByteArray folder;
    for (qsizetype at = open + 1; at < message.size(); ++at) {
        if (message[at] == '"') {
            if (at + 1 < message.size() && message[at + 1] == '"') {
                folder += '"';
                ++at;
                continue;
            }
            break;
        }
        folder += message[at];
    }
    return folder;
}

} // namespace

TFtpClient::TFtpClient(TFtpClientSettings settings, TFtpEvents events)
    : FSettings(std::move(settings)), FEvents(std::move(events))
{}

TFtpClient::~TFtpClient()
{
    if (FControl)
        FControl->Close();
}

// ----- The session

void TFtpClient::Connect(const TEvent* stop, const TEvent* terminate)
{
    // The events belong to the action that connects; the session outlives it.
    const TFinally forget([this] {
        if (FControl)
            FControl->SetStopEvents(nullptr, nullptr);
    });
    try {
        OpenControl(stop, terminate);
        LogIn();
        LearnFeatures();
        if (FTlsActive)
            ProtectData();
        Expect(FSettings.TransferType == TFtpTransferType::Binary ? "TYPE I" : "TYPE A", "2");
    } catch (...) {
        if (FControl)
            FControl->Close();
        FLoggedIn = false;
        throw;
    }
}

void TFtpClient::SetCommandStop(const TEvent* stop, THeldStopNotice notice)
{
    FCommandStop = stop;
    FCommandNotice = std::move(notice);
    HoldCommandStop(false);
}

void TFtpClient::HoldCommandStop(bool held)
{
    if (FControl)
        FControl->SetStopEvents(held ? HeldStopEvent() : FCommandStop);
}

void TFtpClient::OpenControl(const TEvent* stop, const TEvent* terminate)
{
    const bool viaProxy = FSettings.Proxy.Type != TFtpProxyType::None;
    // Both ports are checked first, so that a wrong one sends nothing anywhere.
    CheckedPort(FSettings.Port);
    const int port = viaProxy ? CheckedPort(FSettings.Proxy.Port) : int(FSettings.Port);
    const QString host = viaProxy ? FSettings.Proxy.Host : FSettings.Host;
    if (host.isEmpty())
        throw EFtpError("No host name given");

    {
        const std::lock_guard lock(FAbortMutex);
        if (FAborted)
            throw ENetAborted("Aborted");
        FControl = std::make_unique<TNetStream>();
    }
    FControl->SetStopEvents(stop, terminate);
    // The protocol log is the stream's: it sees every line, and a sent one already masked.
    FControl->SetTap({.Line =
                          [this](TNetDirection direction, const QString& line) {
                              ShowLine(direction == TNetDirection::Sent ? TFtpLineKind::Sent : TFtpLineKind::Received,
                                       line);
                          },
                      .Bytes = [this](TNetDirection, std::uint64_t) { NoteMoved(); }});
    const TMilliseconds timeout =
        FSettings.ConnectTimeout.count() > 0 ? FSettings.ConnectTimeout : DefaultConnectTimeout;
    Status(Format("Connecting to %s:%d.", host, port));
    FControl->Connect(host, port, TDeadline(timeout), FSettings.KeepAlive);
    Status(Format("Connected to %s:%d.", FControl->PeerAddress(), port));

    const bool tls = FSettings.UseTls;
    if (tls && FSettings.TlsMode == TTLSMode::ImplicitTLS)
        StartControlTls();
    // "120 Service ready in a few minutes" comes before the greeting itself; one deadline bounds them all.
    const TDeadline greetingDeadline = ReplyDeadline();
    TFtpReply greeting = ReadReply(greetingDeadline);
    while (greeting.IsPreliminary())
        greeting = ReadReply(greetingDeadline);
    if (greeting.Code / 100 != 2)
        throw EFtpReplyError(greeting);
    FGreeting = greeting.Text();

    if (FSettings.UseHost && !viaProxy) {
        // RFC 7151 wants HOST before AUTH and USER; a server that does not know it has refused nothing that matters.
        Command("HOST " + FSettings.Host);
    }
    if (tls && FSettings.TlsMode != TTLSMode::ImplicitTLS) {
        const TFtpReply auth = Command(QByteArray("AUTH TLS"));
        if (auth.Code == 234) {
            StartControlTls();
        } else if (FSettings.TlsMode == TTLSMode::RequireTLS) {
            throw EFtpError("The server refused TLS (" + auth.Shown() + "), which this connection requires");
        } else {
            Status("The server refused TLS; continuing without it.");
            WarnOfTlsFallback(FEvents.Warning);
        }
    }
}

TTlsOptions TFtpClient::TlsOptions() const
{
    TTlsOptions options = FSettings.Tls;
    if (options.HostName.isEmpty())
        options.HostName = FSettings.Host;
    return options;
}

void TFtpClient::StartControlTls()
{
    FControl->StartTls(TlsOptions(), ReplyDeadline());
    FTlsActive = true;
    Status("TLS started: " + FControl->TlsDescription());
    Status("TLS server certificate: " + FControl->PeerCertificateSummary());
}

void TFtpClient::SendLogin(const QString& user, const QString& password)
{
    TFtpReply reply = Expect(("USER " + user).toUtf8(), "2,3");
    if (reply.Code == 331 || reply.Code == 332)
        reply = Expect(("PASS " + password).toUtf8(), "2,3");
    if (reply.Code == 332) {
        if (FSettings.Account.isEmpty())
            throw EFtpReplyError(reply);
        Expect(("ACCT " + FSettings.Account).toUtf8(), "2");
    } else if (reply.Code / 100 != 2) {
        throw EFtpReplyError(reply);
    }
}

void TFtpClient::LogIn()
{
    const TFtpProxy& proxy = FSettings.Proxy;
    const QString site = FSettings.Port == 21 ? FSettings.Host : FSettings.Host + ':' + QString::number(FSettings.Port);
    const QString user = FSettings.User.isEmpty() ? u"anonymous"_s : FSettings.User;
    const auto proxyLogin = [&] {
        if (!proxy.User.isEmpty())
            SendLogin(proxy.User, proxy.Password);
    };
    switch (proxy.Type) {
    case TFtpProxyType::None:
        SendLogin(user, FSettings.Password);
        break;
    case TFtpProxyType::UserSite:
        proxyLogin();
        SendLogin(user + '@' + site, FSettings.Password);
        break;
    case TFtpProxyType::Site:
        proxyLogin();
        Expect(("SITE " + site).toUtf8(), "2");
        SendLogin(user, FSettings.Password);
        break;
    case TFtpProxyType::Open:
        proxyLogin();
        Expect(("OPEN " + site).toUtf8(), "2");
        SendLogin(user, FSettings.Password);
        break;
    case TFtpProxyType::UserPass:
        SendLogin(user + '@' + proxy.User + '@' + site, FSettings.Password + '@' + proxy.Password);
        break;
    case TFtpProxyType::Transparent:
        proxyLogin();
        SendLogin(user, FSettings.Password);
        break;
    }
    FLoggedIn = true;
    Status("Logged in.");
}

void TFtpClient::LearnFeatures()
{
    FFeatures.clear();
    const TFtpReply reply = Command(QByteArray("FEAT"));
    if (reply.Code == 211)
        for (qsizetype at = 1; at + 1 < reply.Lines.size(); ++at) {
            const QString feature = reply.Lines[at].trimmed().section(u' ', 0, 0).toUpper();
            if (!feature.isEmpty())
                FFeatures.insert(feature);
        }
    if (Supports("MLST"))
        FFeatures.insert("MLSD");
    if (Supports("UTF8"))
        Command(QByteArray("OPTS UTF8 ON"));
}

void TFtpClient::ProtectData()
{
    Expect("PBSZ 0", "2");
    Expect(FSettings.ProtectData ? "PROT P" : "PROT C", "2");
}

void TFtpClient::Disconnect() noexcept
{
    try {
        if (FControl && FLoggedIn && !FControl->IsAborted() && FControl->IsOpen()) {
            const TDeadline deadline(QuitReplyTimeout);
            SendLine("QUIT", deadline);
            ReadReply(deadline);
        }
    } catch (const std::exception&) {
        // The session ends either way.
    }
    FLoggedIn = false;
    if (FControl)
        FControl->Close();
}

void TFtpClient::Abort() noexcept
{
    const std::lock_guard lock(FAbortMutex);
    FAborted = true;
    FAbortedEvent.Set();
    if (FControl)
        FControl->Abort();
    if (FData)
        FData->Abort();
    if (FListener)
        FListener->Abort();
}

bool TFtpClient::IsConnected()
{
    {
        const std::lock_guard lock(FAbortMutex);
        if (FAborted || !FControl || !FLoggedIn)
            return false;
    }
    if (!FControl->IsOpen())
        return false;
    // Whatever waits unasked is the server's farewell ("421 Timeout.") or the close behind it.
    try {
        while (const std::optional<QByteArray> line = FControl->ReadLineBytes(TDeadline(TMilliseconds(0)))) {
            if (line->startsWith("421"))
                break;
        }
    } catch (const ENetTimeout&) {
        return true;
    } catch (const std::exception&) {
    }
    FLoggedIn = false;
    FControl->Close();
    return false;
}

// ----- Lines and replies

void TFtpClient::Status(const QString& text) const
{
    ShowLine(TFtpLineKind::Status, text);
}

void TFtpClient::ShowLine(TFtpLineKind kind, const QString& line) const
{
    if (FEvents.Line)
        FEvents.Line(kind, line);
}

void TFtpClient::SendLine(const QByteArray& line, TDeadline deadline)
{
    if (!FControl)
        throw EFtpError("Not connected");
    FControl->WriteLineBytes(line, deadline, ShownSentLine(QString::fromUtf8(line)));
}

TFtpReply TFtpClient::ReadReply(TDeadline deadline)
{
    TFtpReply reply;
    QByteArray code;
    TReplyLines lines(*FControl, deadline);
    for (;;) {
        std::optional<QByteArray> line;
        try {
            line = lines.Next();
        } catch (const ENetError&) {
            FLoggedIn = false;
            throw;
        }
        if (!line) {
            FLoggedIn = false;
            throw ENetError("The server closed the connection");
        }
        reply.Lines.append(QString::fromUtf8(*line));
        const bool hasCode = line->size() >= 3 && std::isdigit(uchar((*line)[0])) && std::isdigit(uchar((*line)[1])) &&
                             std::isdigit(uchar((*line)[2]));
        if (code.isEmpty()) {
            if (!hasCode)
                throw EFtpError("Malformed reply from the server: " + ShownEscaped(QString::fromUtf8(*line)));
            code = line->left(3);
            if (line->size() == 3 || (*line)[3] != '-')
                break;
        } else if (line->startsWith(code) && (line->size() == 3 || (*line)[3] == ' ')) {
            break;
        }
    }
    reply.Code = code.toInt();
    if (reply.Code == 421) {
        // The server is closing the session.
        FLoggedIn = false;
        FControl->Close();
    }
    return reply;
}

TFtpReply TFtpClient::Command(const QByteArray& line, const QString& expected)
{
    const TDeadline deadline = ReplyDeadline();
    SendLine(line);
    TFtpReply reply = ReadReply(deadline);
    if (!expected.isNull() && !IsExpectedCode(reply.Code, expected))
        throw EFtpReplyError(reply);
    return reply;
}

TFtpReply TFtpClient::Expect(const QByteArray& line, const QString& expected)
{
    return Command(line, expected.isEmpty() ? u""_s : expected);
}

QByteArray TFtpClient::Argument(const QByteArray& verb, const TFtpPath& path) const
{
    return path.IsEmpty() ? verb : verb + ' ' + path.Bytes;
}

// ----- Commands

void TFtpClient::ChangeDir(const TFtpPath& path)
{
    Expect(Argument("CWD", path), "2");
}

void TFtpClient::ChangeUp()
{
    Expect("CDUP", "2");
}

TFtpPath TFtpClient::CurrentDirPath()
{
    const TFtpReply reply = Expect("PWD", "257");
    const QByteArray last = reply.Lines.last().toUtf8();
    return TFtpPath(QuotedDirectory(last.mid(4)));
}

QString TFtpClient::CurrentDir()
{
    return CurrentDirPath().Text();
}

void TFtpClient::MakeDir(const TFtpPath& path)
{
    Expect(Argument("MKD", path), "2");
}

void TFtpClient::RemoveDir(const TFtpPath& path)
{
    Expect(Argument("RMD", path), "2");
}

void TFtpClient::DeleteFile(const TFtpPath& path)
{
    Expect(Argument("DELE", path), "2");
}

void TFtpClient::Rename(const TFtpPath& from, const TFtpPath& to)
{
    Expect(Argument("RNFR", from), "350");
    Expect(Argument("RNTO", to), "2");
}

void TFtpClient::Noop()
{
    Expect("NOOP", "2");
}

std::int64_t TFtpClient::Size(const TFtpPath& path)
{
    // SIZE of a text file is only meaningful in binary.
    const TFtpReply reply = Command(Argument("SIZE", path));
    if (reply.Code != 213)
        return -1;
    bool ok = false;
    const std::int64_t size = reply.Message().trimmed().toLongLong(&ok);
    return ok ? size : -1;
}

std::optional<TDateTime> TFtpClient::ModificationTime(const TFtpPath& path)
{
    const TFtpReply reply = Command(Argument("MDTM", path));
    if (reply.Code != 213)
        return {};
    static const QRegularExpression pattern(R"((\d{4})(\d\d)(\d\d)(\d\d)(\d\d)(\d\d)(?:\.(\d{1,3}))?)");
    const auto match = pattern.match(reply.Message());
    if (!match.hasMatch())
        return {};
    const auto at = [&](int group) { return match.captured(group).toInt(); };
    const int milliSeconds = match.captured(7).isEmpty() ? 0 : match.captured(7).leftJustified(3, u'0').toInt();
    return TryEncodeDateTime({at(1), at(2), at(3), at(4), at(5), at(6), milliSeconds});
}

void TFtpClient::SetModificationTime(const TFtpPath& path, TDateTime utc)
{
    const TDateTimeParts parts = DecodeDateTime(utc);
    const QByteArray stamp = QString::asprintf("%04d%02d%02d%02d%02d%02d", parts.Year, parts.Month, parts.Day,
                                               parts.Hour, parts.Minute, parts.Second)
                                 .toLatin1();
    if (Supports("MFMT"))
        Expect("MFMT " + stamp + ' ' + path.Bytes, "2");
    else
        Expect("MDTM " + stamp + ' ' + path.Bytes, "2");
}

std::uint32_t TFtpClient::Crc(const TFtpPath& path)
{
    const TFtpReply reply = Expect(Argument("XCRC", path), "2");
    bool ok = false;
    const std::uint32_t crc = reply.Message().trimmed().section(u' ', 0, 0).toUInt(&ok, 16);
    if (!ok)
        throw EFtpError("The server's CRC reply is not understood: " + reply.Shown());
    return crc;
}

} // namespace Quillax
