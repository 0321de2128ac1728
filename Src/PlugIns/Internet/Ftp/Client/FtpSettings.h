#pragma once

#include "Platform/Base/Enum.h"
#include "Platform/Network/NetStream.h"

#include <QString>

#include <cstdint>

namespace Quillax {

/// How the client reaches the server through an FTP proxy (see FtpLogin.cpp for the lines each sends).
QUILLAX_ENUM(TFtpProxyType, None, UserSite, Site, Open, UserPass, Transparent);
QUILLAX_ENUM(TFtpTransferType, Ascii, Binary);
/// `ExplicitTLS` goes on in plain text when the server refuses AUTH; `RequireTLS` fails then, before any USER.
QUILLAX_ENUM(TTLSMode, ImplicitTLS, ExplicitTLS, RequireTLS);
/// The versions that a connection may offer, as projects store them. An empty set means TLS 1.2 only.
QUILLAX_ENUM(TFtpTlsVersion, tlsV1, tlsV1_1, tlsV1_2);
using TFtpTlsVersions = TSet<TFtpTlsVersion>;

/// The exact set of protocol versions that the network stream offers for a stored set.
TTlsVersions OfferedTlsVersions(TFtpTlsVersions versions);

struct TFtpProxy {
    TFtpProxyType Type = TFtpProxyType::None;
    QString Host;
    std::int64_t Port = 21;
    QString User;
    QString Password;
};

struct TFtpClientSettings {
    QString Host;
    std::int64_t Port = 21; ///< Checked before anything is sent: 1 to 65535.
    QString User;
    QString Password;
    QString Account; ///< Sent with ACCT when the server asks for one.
    TFtpProxy Proxy;

    bool Passive = true;
    bool UseExtendedDataPort = false; ///< EPSV and EPRT in place of PASV and PORT.
    bool UseHost = false;             ///< HOST before the login; a refusal is ignored.
    bool KeepAlive = false;
    TFtpTransferType TransferType = TFtpTransferType::Binary;

    bool UseTls = false;
    TTLSMode TlsMode = TTLSMode::ExplicitTLS;
    /// Versions, host name (the expanded host unless set), self-signed acceptance and client certificate.
    TTlsOptions Tls;
    bool ProtectData = false; ///< PROT P, else PROT C.

    TMilliseconds ConnectTimeout = std::chrono::seconds(30);
    /// For each reply and each block of a transfer.
    TMilliseconds ReplyTimeout = std::chrono::minutes(5);
};

} // namespace Quillax
