#pragma once

// Real servers on loopback, for one test and as whoever runs it. No service of the machine takes part.
//
//     const TPort port;
//     const TServer server("/usr/bin/python3 -m http.server --bind 127.0.0.1 " + port.Text(), port);

#include "Support/ScratchFolder.h"

namespace Quillax::Test {

/// A port of 127.0.0.1 that is kept from other tests while this lives. It refuses connections until a server that
/// sets SO_REUSEADDR, as nearly all do, listens on it.
class TPort {
public:
    TPort();
    TPort(const TPort&) = delete;
    TPort& operator=(const TPort&) = delete;
    ~TPort();

    int Number() const { return FNumber; }
    QString Text() const { return QString::number(FNumber); }
    /// "http://127.0.0.1:40123".
    QString Url(const QString& scheme = "http") const { return scheme + "://127.0.0.1:" + Text(); }
    bool IsListening() const;

private:
    int FSocket;
    int FNumber = 0;
};

/// Runs one shell command, which must stay in the foreground, and kills it and its children with this object. The
/// program also dies when the test crashes.
class TServer {
public:
    /// Returns once the port takes connections. Raises, with the server's output, when it does not come up.
    TServer(const QString& command, const TPort& port);
    TServer(const TServer&) = delete;
    TServer& operator=(const TServer&) = delete;
    ~TServer() { Stop(); }

    /// What it has written to standard output and standard error.
    QString Output() const;

private:
    void Stop();

    TScratchFolder FFolder{{"output", ""}};
    int FProcess = 0;
};

/// A new self-signed certificate for 127.0.0.1. A client trusts it when SSL_CERT_FILE names its `File()`.
class TCertificate {
public:
    TCertificate();

    QString File() const { return FFolder / "certificate.pem"; }
    QString KeyFile() const { return FFolder / "key.pem"; }

private:
    TScratchFolder FFolder;
};

} // namespace Quillax::Test
