/*
 * Starts the SFTP servers that the tests talk to and builds the actions that connect to them. The
 * base constructor makes a scratch folder's RSA host key and its fingerprint; each derived
 * constructor then writes what its server needs and calls Start last, as the server reads those
 * files. SftpConnect takes port and fingerprint from the peer and names the connection "Link", the
 * name that Sftp gives to the actions that follow.
 */
#include "PlugIns/Internet/Sftp/SftpPeers.h"

#include "Support/Folders.h"
#include "Support/Host.h"
#include "Support/Sandbox.h"
#include "Support/Shell.h"

#include <QFileInfo>

namespace Quillax::Test {

namespace {

// The output is trimmed because callers put it inside other text: a line end after the password
// hash would break the passwd line in two.
QString Run(const TScratchFolder& folder, const QString& command)
{
    return ShellOutput("cd " + ShellWord(folder.Path()) + " && " + command).trimmed();
}

/// The MD5 fingerprint of the public key `file` in `folder`, as 32 hexadecimal digits.
QString Md5Fingerprint(const TScratchFolder& folder, const QString& file)
{
    // ssh-keygen prints size, fingerprint and comment, parted by spaces. The second field, such as
    // "MD5:0a:1b:...", loses its prefix and colons and becomes "0a1b...".
    return Run(folder, "ssh-keygen -l -E md5 -f " + file + " | cut -d' ' -f2").remove("MD5:").remove(u':');
}

QString PamModule()
{
    // The wildcard stands for the library folder, whose name depends on the machine's
    // architecture.
    const QString module = ShellOutput("ls /usr/lib/*/pam_wrapper/pam_matrix.so").trimmed();
    if (module.isEmpty())
        throw Exception("pam_matrix.so of libpam-wrapper is missing");
    return module;
}

} // namespace

// Runs before the constructor of any derived peer, so those can rely on "host_rsa" being there.
TSftpPeer::TSftpPeer()
{
    UsePackage("JQInternetActions");
    Run(FFolder, "ssh-keygen -q -t rsa -b 2048 -m PEM -N '' -f host_rsa");
    FFingerprint = Md5Fingerprint(FFolder, "host_rsa.pub");
}

// The peer owns the server process object. The command must listen on FPort, the port that
// SftpConnect reads from the peer.
void TSftpPeer::Start(const QString& command)
{
    FServer = std::make_unique<TServer>(command, FPort);
}

TFaultyPeer::TFaultyPeer()
{
    Start("/usr/bin/python3 " + ShellWord(SourcePath("Tests/PlugIns/Internet/Sftp/faulty_peer.py")) + ' ' +
          FPort.Text() + ' ' + ShellWord(FFolder / "host_rsa") + ' ' + ShellWord(FFolder.Path()) + ' ' +
          ShellWord(SftpPassword));
}

TOversizedPacketPeer::TOversizedPacketPeer()
{
    // Needs neither key nor password: the connection is meant to fail before either matters.
    Start("/usr/bin/python3 " + ShellWord(SourcePath("Tests/PlugIns/Internet/Sftp/oversized_packet_peer.py")) + ' ' +
          FPort.Text());
}

TProftpd::TProftpd()
{
    const QString unpacked = SourcePath(".unpacked");
    if (!QFileInfo::exists(unpacked + "/usr/lib/proftpd/mod_sftp.so"))
        throw Exception("ProFTPD's mod_sftp is not unpacked in " + unpacked + ": run ./test once, or unpack_packages");
    const QString hash = Run(FFolder, "openssl passwd -6 " + ShellWord(SftpPassword));
    // One passwd entry: root with user and group 0, the hash from above, and the scratch folder as
    // home.
    FFolder.Write("passwd", ("root:" + hash + ":0:0::" + FFolder.Path() + ":/bin/sh\n").toStdString());
    FFolder.Write("group", "root:x:0:\n");
    Run(FFolder, "chmod 600 passwd group");
    // The port fills %1 first; the two paths then go in with one call, so that a percent sign in
    // one is not taken for a place marker.
    const QString config =
        QString(
            "ServerType standalone\nDefaultAddress 127.0.0.1\nSocketBindTight on\nPort %1\nUser root\n"
            "Group root\nPidFile %2/proftpd.pid\nScoreboardFile %2/scoreboard\nDelayTable none\nWtmpLog off\n"
            "UseReverseDNS off\nModulePath %3/usr/lib/proftpd\nLoadModule mod_sftp.c\nLoadModule mod_copy.c\n"
            "AuthOrder mod_auth_file.c\nAuthUserFile %2/passwd\nAuthGroupFile %2/group\n"
            "AllowOverwrite on\nRequireValidShell off\nRootLogin on\nUseFtpUsers off\nSFTPEngine on\nSFTPHostKey %2/host_rsa\n"
            "SFTPLog %2/sftp.log\nSFTPAuthMethods password\nSFTPClientMatch \".*\" sftpProtocolVersion 1-6\n")
            .arg(FPort.Number())
            .arg(FFolder.Path(), unpacked);
    FFolder.Write("proftpd.conf", config.toStdString());
    // With -n the server stays in the foreground, so the started process is the server itself and
    // not a parent that exits.
    Start(ShellWord(unpacked + "/usr/sbin/proftpd") + " -n -q -c " + ShellWord(FFolder / "proftpd.conf"));
}

// hostKeys are names of key files in the peer's folder. Only those listed are offered, though all
// three kinds are made.
TSshd::TSshd(const QString& sftpServer, const QStringList& hostKeys)
{
    Run(FFolder, "ssh-keygen -q -t ecdsa -N '' -f host_ecdsa && ssh-keygen -q -t ed25519 -N '' -f host_ed25519"
                 " && ssh-keygen -q -t ed25519 -N '' -f client && mkdir services && cp client.pub authorized_keys");
    // The PAM module keeps its state in /tmp, which a sandbox does not let it write: there only keys log in.
    const bool passwords = !IsSandboxed();
    const QString module = PamModule();
    QString service;
    // One line for each of PAM's four kinds of module, all answered from the same "passdb".
    for (const char* kind : {"auth", "account", "session", "password"})
        service += QString("%1 required %2 passdb=%3\n").arg(kind, module, FFolder / "passdb");
    FFolder.Write("services/sshd", service.toStdString());
    FFolder.Write("passdb", ("root:" + SftpPassword + ":sshd\n").toStdString());
    QString keys;
    // Each line brings its own line end, which is why "PidFile" follows %2 directly in the text
    // below.
    for (const QString& key : hostKeys)
        keys += "HostKey " + FFolder / key + "\n";
    const QString config =
        QString("ListenAddress 127.0.0.1\nPort %1\n%2PidFile none\n"
                "UsePAM %5\nKbdInteractiveAuthentication no\nPasswordAuthentication %5\n"
                "PermitRootLogin yes\nStrictModes no\nAuthorizedKeysFile %3\n"
                "Subsystem sftp %4\nLogLevel VERBOSE\n")
            .arg(FPort.Number())
            .arg(keys, FFolder / "authorized_keys", FFolder / "sftp-server", passwords ? "yes" : "no");
    // The SFTP server, whose log, where it keeps one, goes to a file of the test's.
    FFolder.Write("sftp-server",
                  ("#!/bin/sh\nexec " + sftpServer + " 2>>" + ShellWord(FFolder / "sftp.log") + "\n").toStdString());
    // sshd runs the script as a program, so it must be executable. The empty log lets RequestLog
    // read the file before anything has been written.
    Run(FFolder, "chmod +x sftp-server && touch sftp.log");
    FFolder.Write("sshd_config", config.toStdString());
    // sshd insists on its privilege separation folder, which only its service would otherwise make.
    ShellOutput("mkdir -p /run/sshd");
    // The preloaded wrapper makes sshd look for its PAM service in this folder instead of the
    // system's.
    const QString pam =
        "env LD_PRELOAD=libpam_wrapper.so PAM_WRAPPER=1 PAM_WRAPPER_SERVICE_DIR=" + ShellWord(FFolder / "services") +
        ' ';
    // sshd wants to be called by its absolute path, and -D keeps it in the foreground. Without
    // passwords, in a sandbox, a test has to connect by key.
    Start((passwords ? pam : QString()) + "/usr/sbin/sshd -D -e -f " + ShellWord(FFolder / "sshd_config"));
}

// Fingerprint() is that of the RSA key; a connection that settles on another kind of host key has
// to be compared with that kind's own.
QString TSshd::EcdsaFingerprint() const
{
    return Md5Fingerprint(FFolder, "host_ecdsa.pub");
}

QString TSshd::Ed25519Fingerprint() const
{
    return Md5Fingerprint(FFolder, "host_ed25519.pub");
}

QString TSshd::RequestLog() const
{
    return QString::fromStdString(FFolder.Read("sftp.log"));
}

void TSshd::Authorize(const QString& privateKeyFile) const
{
    // Appended, so the peer's own client key stays valid. sshd reads the file at each login, so a
    // running server accepts the new key.
    ShellOutput("cat " + ShellWord(privateKeyFile + ".pub") + " >> " + ShellWord(FFolder / "authorized_keys"));
}

TNode SftpConnect(const TSftpPeer& server, TProperties more)
{
    TProperties properties{{"ConnectionName", "Link"}, {"Hostname", "127.0.0.1"},
                           {"Port", server.Port()},    {"UserName", "root"},
                           {"Token", SftpPassword},    {"ServerPublicKey", server.Fingerprint()}};
    // Appended last so that the caller's values win over the defaults, as when an empty "Token"
    // replaces the password.
    properties.insert(properties.end(), more.begin(), more.end());
    return Action("action.sftp.connect", properties);
}

TNode SftpConnectByKey(const TSshd& server)
{
    // The password is blanked, which leaves the key as the only way to log in.
    return SftpConnect(server, {{"Token", ""}, {"PrivateKeyFile", server.ClientKey()}});
}

TNode Sftp(const QString& kind, TProperties properties)
{
    // Put in front, so that a "ConnectionName" among the caller's properties comes later and wins.
    properties.insert(properties.begin(), TProperty{"ConnectionName", "Link"});
    return Action("action.sftp." + kind, properties);
}

} // namespace Quillax::Test
