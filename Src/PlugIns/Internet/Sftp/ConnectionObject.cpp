#include "PlugIns/Internet/Sftp/ConnectionObject.h"

#include "PlugIns/Internet/Sftp/ConnectionLink.h"
#include "Platform/Files/Stream.h"
#include "Platform/Network/NetStream.h"
#include "Platform/Text/ControlEscape.h"
#include "Platform/System/Backend.h"

#include <chrono>

namespace Quillax {

namespace {

using namespace std::chrono_literals;

const QStringList LegacyKeyExchanges{"diffie-hellman-group-exchange-sha256", "diffie-hellman-group16-sha512",
                                     "diffie-hellman-group18-sha512", "diffie-hellman-group14-sha256"};
// The post-quantum hybrids that would lead the offer are not in the SSH layer (see the README).
const QStringList ModernKeyExchanges{"curve25519-sha256", "ecdh-sha2-nistp521", "ecdh-sha2-nistp384",
                                     "ecdh-sha2-nistp256"};
// The host-key algorithms of each kind of key, the kinds in the order that OpenSSH offers them.
const QStringList HostKeyKinds{"ssh-ed25519", "ecdsa-sha2-nistp521,ecdsa-sha2-nistp384,ecdsa-sha2-nistp256",
                               "rsa-sha2-512,rsa-sha2-256"};

/// The kind of a key by its type as the SSH layer names it, or -1.
int HostKeyKindOf(const QString& type)
{
    if (type == u"ssh-ed25519")
        return 0;
    if (type.startsWith(u"ecdsa-sha2-"))
        return 1;
    if (type == u"ssh-rsa" || type.startsWith(u"rsa-sha2-"))
        return 2;
    return -1;
}
const char Ciphers[] = "chacha20-poly1305@openssh.com,aes256-ctr,aes192-ctr,aes128-ctr,aes256-gcm@openssh.com,"
                       "aes128-gcm@openssh.com";
const char Macs[] = "hmac-sha2-256,hmac-sha2-512";
constexpr auto SubsystemTimeout = 30s;

/// The comment of the ".pub" file beside a key, where there is one.
QString PublicKeyComment(const QString& keyFile)
{
    try {
        const QStringList fields =
            QString::fromUtf8(ReadAllBytes(TPath(keyFile + ".pub"))).trimmed().split(u' ', Qt::SkipEmptyParts);
        return fields.size() > 2 ? fields.mid(2).join(u' ') : QString();
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

QString ConvertCase(const QString& name, TSFTPCaseConversion conversion)
{
    switch (conversion) {
    case TSFTPCaseConversion::ccLower:
        return name.toLower();
    case TSFTPCaseConversion::ccUpper:
        return name.toUpper();
    case TSFTPCaseConversion::ccNone:
        break;
    }
    return name;
}

void TSFTPConnectionObject::Describe(TClassBuilder<Self>&) {}

TSFTPConnectionObject::TSFTPConnectionObject(QString connectionName)
    : FConnectionName(std::move(connectionName)), FKeyExchanges(ModernKeyExchanges + LegacyKeyExchanges)
{}

TSFTPConnectionObject::~TSFTPConnectionObject()
{
    StopKeepAlive();
}

QString TSFTPConnectionObject::GetName() const
{
    std::lock_guard lock(FStateMutex);
    return FConnectionName;
}

void TSFTPConnectionObject::SetName(const QString& name)
{
    std::lock_guard lock(FStateMutex);
    FConnectionName = name;
}

QString TSFTPConnectionObject::GetReceivedServerKey() const
{
    std::lock_guard lock(FStateMutex);
    return FReceivedServerKey;
}

void TSFTPConnectionObject::SetEnableLegacyKeyExchangeAlgorithms(bool enable)
{
    std::lock_guard use(FUseMutex);
    if (enable == FEnableLegacyKeyExchangeAlgorithms)
        return;
    FEnableLegacyKeyExchangeAlgorithms = enable;
    if (enable)
        FKeyExchanges += LegacyKeyExchanges;
    else
        for (qsizetype index = FKeyExchanges.size() - 1; index >= 0; --index)
            if (LegacyKeyExchanges.contains(FKeyExchanges[index]))
                FKeyExchanges.removeAt(index);
}

void TSFTPConnectionObject::SetOnSendMessage(TSendMessageEvent callback)
{
    std::lock_guard lock(FStateMutex);
    FOnSendMessage = std::move(callback);
}

void TSFTPConnectionObject::SetOnProgress(TSftpProgressEvent callback)
{
    std::lock_guard lock(FStateMutex);
    FOnProgress = std::move(callback);
}

TSftpProgress TSFTPConnectionObject::ProgressOf(TSftpDirection direction) const
{
    std::lock_guard lock(FStateMutex);
    if (!FOnProgress)
        return {};
    return
        [callback = FOnProgress, direction](std::int64_t done, std::int64_t size) { callback(direction, done, size); };
}

void TSFTPConnectionObject::Log(const QString& text, TStatusTag tag) const
{
    TSendMessageEvent callback;
    {
        std::lock_guard lock(FStateMutex);
        callback = FOnSendMessage;
    }
    if (callback)
        callback(text, tag);
}

void TSFTPConnectionObject::SetStopEvents(const TEvent* stop, const TEvent* terminate)
{
    std::lock_guard lock(FStateMutex);
    FStopEvent = stop;
    FTerminateEvent = terminate;
    if (FLink)
        FLink->Session->SetStopEvents(stop, terminate);
}

bool TSFTPConnectionObject::GetIsConnected() const
{
    std::shared_ptr<TLink> link;
    {
        std::lock_guard lock(FStateMutex);
        link = FLink;
    }
    return link && link->Session->IsConnected();
}

TSftpClient& TSFTPConnectionObject::Client()
{
    std::shared_ptr<TLink> link;
    {
        std::lock_guard lock(FStateMutex);
        link = FLink;
    }
    // The session's own lock is never taken under the state lock: its host-key check takes that one.
    if (!link || !link->Session->IsConnected())
        throw ENetError("Not connected");
    return link->Client;
}

void TSFTPConnectionObject::CheckStop() const
{
    if (FStopRequested)
        throw Exception("Stopped");
}

// ----- Connecting

bool TSFTPConnectionObject::AcceptServerKey(const QString& fingerprint, const QString& type)
{
    {
        std::lock_guard lock(FStateMutex);
        FReceivedServerKey = fingerprint;
    }
    FPresentedKeyKind = HostKeyKindOf(type);
    const bool accepted = CheckServerKey(fingerprint);
    // The kind of the stored key goes first from now on, as OpenSSH takes it from its known hosts.
    if (accepted)
        FStoredKeyKind = FPresentedKeyKind;
    return accepted;
}

bool TSFTPConnectionObject::CheckServerKey(const QString& fingerprint)
{
    LogInfo("Received Server Key: " + fingerprint);
    if (!Settings.ExpectedServerKey.isEmpty()) {
        if (Settings.ExpectedServerKey.compare(fingerprint, Qt::CaseInsensitive) != 0)
            return false;
        LogInfo("Server public key validated: " + fingerprint);
        return true;
    }
    if (!Settings.CachePublicKey)
        return false;
    LogWarning("WARNING: Server Public Key not validated - no key configured");
    Settings.ExpectedServerKey = fingerprint;
    return true;
}

void TSFTPConnectionObject::LogOffer() const
{
    LogInfo("KEX algorithms : " + FKeyExchanges.join(u','));
    LogInfo(QString("Ciphers ctos : ") + Ciphers);
    LogInfo(QString("Ciphers stoc : ") + Ciphers);
    LogInfo(QString("HMACs : ") + Macs);
}

void TSFTPConnectionObject::LogNegotiated(const TLink& link, const TSftpGreeting& greeting) const
{
    if (!greeting.VersionsText.isEmpty())
        LogInfo("SFTP Versions : " + ShownEscaped(greeting.VersionsText));
    LogInfo("Selected SFTP Protocol version : " + QString::number(link.Client.Version()));
    if (!greeting.Charset.isEmpty())
        LogInfo("Filename charset : " + ShownEscaped(greeting.Charset));
}

void TSFTPConnectionObject::LogAgreed(const TSshNegotiated& agreed) const
{
    LogInfo(ShownEscaped(agreed.ServerIdentification));
    LogInfo("KEX : " + ShownEscaped(agreed.KeyExchange));
    LogInfo("Cipher ctos : " + ShownEscaped(agreed.CipherOut));
    LogInfo("Cipher stoc : " + ShownEscaped(agreed.CipherIn));
    LogInfo("HMAC ctos : " + ShownEscaped(agreed.MacOut));
    LogInfo("HMAC stoc : " + ShownEscaped(agreed.MacIn));
}

std::shared_ptr<TSFTPConnectionObject::TLink>
TSFTPConnectionObject::ConnectSession(std::shared_ptr<TLink> link,
                                      const std::function<std::shared_ptr<TLink>()>& newLink, TSshSettings& ssh,
                                      TDeadline deadline)
{
    const TEvent *stop = nullptr, *terminate = nullptr;
    {
        std::lock_guard lock(FStateMutex);
        stop = FStopEvent;
        terminate = FTerminateEvent;
    }
    std::vector<int> kinds{0, 1, 2};
    if (FStoredKeyKind > 0)
        std::rotate(kinds.begin(), kinds.begin() + FStoredKeyKind, kinds.begin() + FStoredKeyKind + 1);
    std::exception_ptr rejection;
    for (;; link.reset()) {
        QStringList offered;
        for (const int kind : kinds)
            offered.append(HostKeyKinds[kind]);
        ssh.HostKeys = offered.join(u',');
        if (!link)
            link = newLink();
        TNetStream stream;
        stream.SetStopEvents(stop, terminate);
        stream.Connect(Settings.HostName, CheckedPort(Settings.Port), deadline, Settings.KeepAlive);
        // Whether this attempt got as far as the server's key.
        bool presented = false;
        TSshSettings attempt = ssh;
        attempt.AcceptHostKey = [&](const QString& fingerprint, const QString& type) {
            presented = true;
            return ssh.AcceptHostKey(fingerprint, type);
        };
        try {
            link->Session->Connect(stream.ReleaseDescriptor(), attempt, deadline);
            return link;
        } catch (const ESshHostKeyRejected&) {
            // Where the stored fingerprint is of a kind of key not yet met, the server is asked for that kind.
            std::erase(kinds, FPresentedKeyKind);
            if (Settings.ExpectedServerKey.isEmpty() || FPresentedKeyKind < 0 || kinds.empty())
                throw;
            rejection = std::current_exception();
        } catch (const ENetAborted&) {
            throw;
        } catch (const ENetTimeout&) {
            throw;
        } catch (const ENetError&) {
            // A server with no key of the kinds still asked for ends the key exchange before it presents one: the
            // key that it did present was its answer, and that key's rejection is the failure to report.
            if (rejection && !presented)
                std::rethrow_exception(rejection);
            throw;
        }
    }
}

void TSFTPConnectionObject::Connect()
{
    std::lock_guard use(FUseMutex);
    if (GetIsConnected())
        Disconnect();
    StopKeepAlive();
    {
        std::lock_guard lock(FStateMutex);
        FLink.reset();
    }
    const TSftpConnectionSettings& settings = Settings;
    const TEvent *stop = nullptr, *terminate = nullptr;
    {
        std::lock_guard lock(FStateMutex);
        stop = FStopEvent;
        terminate = FTerminateEvent;
    }
    const bool usePublicKey = !settings.PrivateKeyFile.isEmpty();
    const auto newLink = [&] {
        auto made = std::make_shared<TLink>(LoadBackend<ISshBackend>("Ssh").NewSession());
        made->Session->SetStopEvents(stop, terminate);
        if (usePublicKey)
            made->Session->LoadKey(settings.PrivateKeyFile, settings.PrivateKeyPassword);
        return made;
    };

    TSshSettings ssh;
    ssh.HostName = settings.HostName;
    ssh.UserName = settings.UserName;
    ssh.Password = settings.Password;
    ssh.UsePublicKey = usePublicKey;
    std::shared_ptr<TLink> link;
    if (usePublicKey) {
        LogInfo("Loading private key file : " + ShownEscaped(settings.PrivateKeyFile));
        link = newLink();
        LogInfo("Loaded private key file : " + ShownEscaped(PublicKeyComment(settings.PrivateKeyFile)));
    }
    ssh.Compression = settings.DisableCompression ? TSshCompression::Off
                      : settings.ForceCompression ? TSshCompression::Required
                                                  : TSshCompression::Allowed;
    ssh.KeyExchanges = FKeyExchanges.join(u',');
    ssh.Ciphers = Ciphers;
    ssh.Macs = Macs;
    ssh.AcceptHostKey = [this](const QString& fingerprint, const QString& type) {
        return AcceptServerKey(fingerprint, type);
    };
    ssh.Log = [this](const QString& text) { LogInfo(text); };
    if (settings.Verbose)
        LogOffer();

    const TDeadline deadline(TMilliseconds(settings.SocketTimeout > 0 ? settings.SocketTimeout : 30000));
    link = ConnectSession(std::move(link), newLink, ssh, deadline);
    link->Negotiated = link->Session->Negotiated();
    if (settings.Verbose)
        LogAgreed(link->Negotiated);
    LogSuccess("Authenticated successfully.");
    LogInfo("Starting SFTP..");
    link->Session->StartSubsystem("sftp", TDeadline(SubsystemTimeout));
    const int requested = 3 + int(settings.ProtocolVersion);
    if (requested < 3 || requested > 6)
        throw Exception("Unknown sftp version");
    const TSftpGreeting greeting = link->Client.Start(requested, [&](const std::vector<int>& offered) {
        if (!settings.Fallback)
            return requested;
        if (offered.empty())
            throw Exception("Set is empty");
        return offered.back();
    });
    if (settings.Verbose)
        LogNegotiated(*link, greeting);
    {
        std::lock_guard lock(FStateMutex);
        FLink = link;
    }
    StartKeepAlive();
    LogSuccess("Connected");
}

void TSFTPConnectionObject::Disconnect()
{
    std::lock_guard use(FUseMutex);
    StopKeepAlive();
    std::shared_ptr<TLink> link;
    {
        std::lock_guard lock(FStateMutex);
        link = std::exchange(FLink, nullptr);
    }
    if (link)
        link->Session->Disconnect();
}

void TSFTPConnectionObject::StartKeepAlive()
{
    const int seconds = Settings.KeepAlivePeriod / 1000;
    if (seconds <= 0)
        return;
    FKeepAliveEnd.Reset();
    FKeepAlive = TThread("SFTP keep-alive", [this, seconds] {
        while (!FKeepAliveEnd.WaitFor(std::chrono::seconds(seconds))) {
            std::shared_ptr<TLink> link;
            {
                std::lock_guard lock(FStateMutex);
                link = FLink;
            }
            if (link)
                link->Session->SendKeepAlive();
        }
    });
}

void TSFTPConnectionObject::StopKeepAlive()
{
    FKeepAliveEnd.Set();
    FKeepAlive = TThread();
}

} // namespace Quillax
