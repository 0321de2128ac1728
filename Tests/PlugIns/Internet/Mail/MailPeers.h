#pragma once

// The servers that the e-mail and news tests talk to: aiosmtpd and a scripted NNTP peer, each writing what arrived
// into a scratch folder, and Python's e-mail parser as the judge of it.

#include "Support/Server.h"

#include <QJsonObject>

namespace Quillax::Test {

/// The certificate that the tests trust: SSL_CERT_FILE names it from before the first run, because a run gives the
/// environment back as the application found it.
const TCertificate& TrustedCertificate();
void TrustTheTestCertificate();

class TMailPeer {
public:
    /// `script` lies beside this file; `options` go after --port and --folder. An untrusted peer has a certificate
    /// of its own.
    TMailPeer(const QString& script, const QString& options, bool trusted = true);

    int Port() const { return FPort.Number(); }
    QString PortText() const { return FPort.Text(); }
    /// A line per event, as the peer noted them.
    QString Dialogue() const;
    /// Returns once the dialogue holds `note`; raises after ten seconds.
    void AwaitNote(const QString& note) const;
    /// How many messages or articles arrived.
    int Count() const;
    /// The n-th (from 1) as Python's parser reads it: {"headers", "defects", "body"}.
    QJsonObject Parsed(int n) const;
    /// Its envelope ("from", "to") or its raw bytes.
    QJsonObject Envelope(int n) const;
    std::string Raw(int n) const;

private:
    TScratchFolder FFolder;
    TCertificate FOwnCertificate;
    TPort FPort;
    TServer FServer;
};

/// Debian's innd, started by innd.sh with a configuration and spool of its own.
class TInnd {
public:
    TInnd();

    int Port() const { return FPort.Number(); }
    /// The n-th (from 1) article of the group local.test as the server stored it; empty while there is none.
    std::string Article(int n) const;

private:
    TScratchFolder FFolder;
    TPort FPort;
    TServer FServer;
};

} // namespace Quillax::Test
