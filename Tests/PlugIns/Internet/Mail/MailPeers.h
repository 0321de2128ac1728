#pragma once

// The servers that the e-mail and news tests talk to: aiosmtpd and a scripted NNTP peer, each writing what arrived
// into a scratch folder, and Python's e-mail parser as the judge of it.

#include "Support/Server.h"

#include <QJsonObject>

namespace Quillax::Test {

class TMailPeer {
public:
    /// `script` lies beside this file; `options` go after --port and --folder.
    TMailPeer(const QString& script, const QString& options);

    int Port() const { return FPort.Number(); }
    QString PortText() const { return FPort.Text(); }
    const TCertificate& Certificate() const { return FCertificate; }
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
    TCertificate FCertificate;
    TPort FPort;
    TServer FServer;
};

/// The TLS options that make the peer's own certificate trusted for as long as this lives.
class TTrustPeer {
public:
    explicit TTrustPeer(const TCertificate& certificate);
    ~TTrustPeer();
};

} // namespace Quillax::Test
