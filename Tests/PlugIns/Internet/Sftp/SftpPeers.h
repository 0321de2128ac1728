#pragma once

// Real SFTP servers on loopback, each started by the test with its own configuration, host keys and port.

#include "Support/Run.h"
#include "Support/Server.h"

#include <memory>

namespace Quillax::Test {

/// The password of the server's one account, "root", whom the tests run as.
inline const QString SftpPassword = "Open Sesame 7";

/// A server with an RSA host key of its own in a scratch folder.
class TSftpPeer {
public:
    TSftpPeer();
    TSftpPeer(const TSftpPeer&) = delete;
    TSftpPeer& operator=(const TSftpPeer&) = delete;

    int Port() const { return FPort.Number(); }
    /// The MD5 fingerprint of the RSA host key as `ssh-keygen -l -E md5` prints it, without "MD5:" and colons.
    QString Fingerprint() const { return FFingerprint; }
    QString Log() const { return FServer ? FServer->Output() : QString(); }
    const TScratchFolder& Folder() const { return FFolder; }

protected:
    void Start(const QString& command);

    TScratchFolder FFolder;
    TPort FPort;
    QString FFingerprint;
    std::unique_ptr<TServer> FServer;
};

/// OpenSSH's sshd with an RSA, an ECDSA and an Ed25519 host key. Passwords are checked by a PAM module of its own,
/// so the account's real password plays no part.
class TSshd : public TSftpPeer {
public:
    /// `sftpServer` is the program of the "sftp" subsystem, with its arguments; `hostKeys` names the host keys that
    /// it presents, of "host_rsa", "host_ecdsa" and "host_ed25519".
    explicit TSshd(const QString& sftpServer = "/usr/lib/openssh/sftp-server -e -l VERBOSE",
                   const QStringList& hostKeys = {"host_rsa", "host_ecdsa", "host_ed25519"});
    /// Lets a key log in; its public half is the file's ".pub".
    void Authorize(const QString& privateKeyFile) const;
    /// A key without a pass phrase that may log in; inside a sandbox the only way in.
    QString ClientKey() const { return FFolder / "client"; }
    /// The MD5 fingerprints of the other two host keys, as `Fingerprint` gives the RSA one's.
    QString EcdsaFingerprint() const;
    QString Ed25519Fingerprint() const;
    /// What the SFTP server logged of the requests of every session.
    QString RequestLog() const;
};

/// ProFTPD's mod_sftp, which speaks SFTP up to version 6 with "copy-file" and "space-available". Its package is
/// unpacked for the tests, not installed (see the packages list); its account file has "root" alone.
class TProftpd : public TSftpPeer {
public:
    TProftpd();
};

/// A scripted server whose "cut.bin" ends the connection after its first 64 KiB, whose "stall.bin" stops answering
/// there, and whose folders named "hostile" list "../escaped.txt". Paths are below its own folder.
class TFaultyPeer : public TSftpPeer {
public:
    TFaultyPeer();
};

/// A scripted server whose first packet after its identification claims 2 GiB.
class TOversizedPacketPeer : public TSftpPeer {
public:
    TOversizedPacketPeer();
};

/// A connect action for the connection "Link" to the server, by password, with the server's key configured.
TNode SftpConnect(const TSftpPeer& server, TProperties more = {});
/// The same by the server's client key.
TNode SftpConnectByKey(const TSshd& server);
/// An SFTP action on "Link".
TNode Sftp(const QString& kind, TProperties properties);

} // namespace Quillax::Test
