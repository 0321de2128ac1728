#pragma once

// FTP servers on loopback for the FTP tests: vsftpd as Debian ships it, and pyftpdlib where a test scripts the
// server's behaviour.

#include "Support/Run.h"
#include "Support/Server.h"

#include <memory>

namespace Quillax::Test {

inline constexpr char FtpPassword[] = "Secret-Ftp-9271";

/// One certificate for 127.0.0.1 for the whole test program, which it trusts: a run begins with the environment
/// that the first run had, so what SSL_CERT_FILE names cannot change between runs.
const TCertificate& TrustedCertificate();

struct TVsftpdOptions {
    bool Tls = false;
    /// Another than the trusted one.
    const TCertificate* Certificate = nullptr;
    bool ImplicitTls = false;
    bool RequireSessionReuse = true;
    /// Lines added to the configuration as they stand.
    QStringList Extra;
};

/// vsftpd with anonymous logins that may write below "/pub", whose folder is `Files()`. Its log records every command
/// and reply.
class TVsftpd {
public:
    explicit TVsftpd(TVsftpdOptions options = {});

    int Port() const { return FPort.Number(); }
    /// The local folder behind "/pub".
    QString Files() const { return FRoot / "pub"; }
    QString Log() const;
    /// The log once it records a line that holds `part`, or after half a minute without one.
    QString AwaitLog(const QString& part) const;
    /// How many logins the log records.
    int Logins() const;

private:
    TScratchFolder FRoot;
    TScratchFolder FState;
    TPort FPort;
    std::unique_ptr<TServer> FServer;
};

/// A pyftpdlib server with the user "user" and `FtpPassword`, whose home is `Files()`. `script` is Python that runs
/// before the server starts, with `handler` (the FTPHandler class) and `authorizer` at hand, and `read_through(W)`,
/// which hands each file that the server opens for reading to `W(file)`, a `ReadWrapper` whose `read` stands in for
/// the file's. `launcher` goes in front of the command, such as "env FAKETIME=+3h LD_PRELOAD=...".
class TPyFtpd {
public:
    explicit TPyFtpd(const QString& script = {}, const QString& launcher = {});

    int Port() const { return FPort.Number(); }
    QString Files() const { return FHome.Path(); }
    QString Output() const { return FServer->Output(); }

private:
    TScratchFolder FHome;
    TScratchFolder FState;
    TPort FPort;
    std::unique_ptr<TServer> FServer;
};

/// A script for `TPyFtpd` whose data connections take at most `readLimit` and send at most `writeLimit` bytes a
/// second; 0 leaves that direction as fast as it goes.
QString ThrottledTransfers(int readLimit, int writeLimit = 0);

/// ftp-proxy, which takes logins of the form user@host:port.
class TFtpProxyServer {
public:
    TFtpProxyServer();

    int Port() const { return FPort.Number(); }

private:
    TScratchFolder FState;
    TPort FPort;
    std::unique_ptr<TServer> FServer;
};

/// A script for `TPyFtpd`: the server breaks off half way through every file that it sends.
inline constexpr char CutsEveryDownload[] = R"(
class Breaking(ReadWrapper):
    sent = 0
    def read(self, size):
        if self.sent >= 50000:
            raise OSError("disk gone")
        data = self.file.read(min(size, 10000))
        self.sent += len(data)
        return data
read_through(Breaking)
)";

/// ProFTPD with mod_tls, as the test set-up unpacks it: Debian's proftpd-core conflicts with vsftpd.
/// The user "user" with `FtpPassword` has `Files()` as its root; TLS is required, with session reuse on data
/// connections as ProFTPD demands by default.
class TProFtpd {
public:
    explicit TProFtpd(bool implicitTls = false);

    int Port() const { return FPort.Number(); }
    QString Files() const { return FHome.Path(); }
    QString Log() const;

private:
    TScratchFolder FHome;
    TScratchFolder FState;
    TPort FPort;
    std::unique_ptr<TServer> FServer;
};

/// The connect action for "ftp" on loopback at `port`.
TNode FtpConnect(int port, const QString& user = "anonymous");
/// A named-connection action on "ftp".
TNode FtpAction(const QString& storedName, TProperties properties = {});

} // namespace Quillax::Test
