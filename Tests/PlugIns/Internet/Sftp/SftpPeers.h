#pragma once

// Real SFTP servers on loopback, each started by the test with its own configuration, host keys and port.

#include "Support/Run.h"
#include "Support/Server.h"

#include <memory>

namespace Quillax::Test {

/// The password of the server's one account, "root", whom the tests run as.
inline const QString SftpPassword = "Open Sesame 7";

/// OpenSSH's sshd with an RSA and an ECDSA host key. Passwords are checked by a PAM module of its own, so the
/// account's real password plays no part.
class TSshd {
public:
    TSshd();

    int Port() const { return FPort.Number(); }
    /// The MD5 fingerprint of the RSA host key as `ssh-keygen -l -E md5` prints it, without "MD5:" and colons.
    QString Fingerprint() const { return FFingerprint; }
    /// Lets a key log in; its public half is the file's ".pub".
    void Authorize(const QString& privateKeyFile) const;
    QString Log() const { return FServer ? FServer->Output() : QString(); }
    const TScratchFolder& Folder() const { return FFolder; }

private:
    TScratchFolder FFolder;
    TPort FPort;
    QString FFingerprint;
    std::unique_ptr<TServer> FServer;
};

/// A connect action for the connection "Link" to the server, by password, with the server's key configured.
TNode SftpConnect(const TSshd& server, TProperties more = {});
/// An SFTP action on "Link".
TNode Sftp(const QString& kind, TProperties properties);

} // namespace Quillax::Test
