/*
 * Runs FTP servers on loopback from command lines and builds the action nodes that talk to them.
 * Each server constructor writes its configuration or Python program into a scratch folder first
 * and creates the TServer last, because the process reads those files as it starts. The server
 * writes its log into the same scratch folder, and the log methods read it from there. One
 * process-wide certificate serves the TLS servers and is also what SSL_CERT_FILE names, so it has
 * to be in place before the first test.
 */
#include "FtpPeers.h"

#include "Platform/System/Environment.h"
#include "Support/Folders.h"
#include "Support/Host.h"
#include "Support/Shell.h"

#include <QFileInfo>

namespace Quillax::Test {

// The initialiser runs on the first call and later calls return the same object. It is never
// deleted, so the reference stays valid even while other static objects are being destroyed.
const TCertificate& TrustedCertificate()
{
    static const TCertificate* const certificate = [] {
        auto* made = new TCertificate;
        // Set inside the initialiser, so nobody can hold the certificate before the environment
        // names it, and later calls leave the variable alone.
        TEnvironment::Set("SSL_CERT_FILE", made->File());
        return made;
    }();
    return *certificate;
}

namespace {
/// Before any run takes its copy of the environment, but after the test program has moved its home and temporary
/// folders: the environment table is seeded on first use, and a table seeded before that would send every run's
/// files to the machine's own folders.
class TTrustFromTheStart : public testing::Environment {
public:
    void SetUp() override { TrustedCertificate(); }
};
// GoogleTest owns the object from here on and calls its SetUp before the first test, so it must
// not be deleted. The variable exists to make the registration happen during static
// initialisation.
[[maybe_unused]] testing::Environment* const TrustedFromTheStart =
    testing::AddGlobalTestEnvironment(new TTrustFromTheStart);
} // namespace

TVsftpd::TVsftpd(TVsftpdOptions options) : FRoot{{"pub/", ""}}, FState{{"empty/", ""}}
{
    UsePackage("JQInternetActions");
    // Anonymous vsftpd refuses a root that it may write to; "/pub" is where files go.
    ShellOutput("chmod 755 " + ShellWord(FRoot.Path()) + " && chmod 777 " + ShellWord(Files()));
    // vsftpd accepts no spaces around the equals sign. With background=NO the started process
    // stays the server itself. log_ftp_protocol takes effect only while xferlog_std_format is off,
    // and AwaitLog and Logins depend on the lines that it writes. anon_other_write_enable is what
    // permits renaming and deleting, beyond uploads and new folders.
    QStringList config{
        "listen=YES",
        "listen_address=127.0.0.1",
        "listen_port=" + FPort.Text(),
        "background=NO",
        "anonymous_enable=YES",
        "local_enable=NO",
        "write_enable=YES",
        "anon_upload_enable=YES",
        "anon_mkdir_write_enable=YES",
        "anon_other_write_enable=YES",
        "anon_umask=022",
        "anon_root=" + FRoot.Path(),
        "seccomp_sandbox=NO",
        "xferlog_enable=YES",
        "vsftpd_log_file=" + FState / "log",
        "log_ftp_protocol=YES",
        "dual_log_enable=NO",
        "xferlog_std_format=NO",
        "pasv_address=127.0.0.1",
        "secure_chroot_dir=" + FState / "empty",
        "idle_session_timeout=600",
    };
    if (options.Tls) {
        // A null Certificate selects the shared one. The configuration takes just the file names,
        // so a caller's certificate must still have its files when the server starts.
        const TCertificate& certificate = options.Certificate ? *options.Certificate : TrustedCertificate();
        config << "ssl_enable=YES"
               << "allow_anon_ssl=YES"
               << "force_anon_logins_ssl=YES"
               << "force_anon_data_ssl=YES"
               << "ssl_ciphers=HIGH"
               << "ssl_tlsv1=YES"
               << "rsa_cert_file=" + certificate.File() << "rsa_private_key_file=" + certificate.KeyFile()
               << QString("require_ssl_reuse=") + (options.RequireSessionReuse ? "YES" : "NO");
        // Read inside the Tls branch, so ImplicitTls without Tls changes nothing.
        if (options.ImplicitTls)
            config << "implicit_ssl=YES";
    }
    // These come last because vsftpd takes the later of two lines for one setting, which lets a
    // test override any value above.
    config << options.Extra;
    FState.Write("vsftpd.conf", (config.join('\n') + '\n').toStdString());
    FServer = std::make_unique<TServer>("/usr/sbin/vsftpd " + ShellWord(FState / "vsftpd.conf"), FPort);
}

// Empty while the server has not yet created its log, so a caller cannot tell that from a log
// without lines.
QString TVsftpd::Log() const
{
    return FState.Exists("log") ? QString::fromStdString(FState.Read("log")) : QString();
}

// Reading starts at the first line, so a part that is already logged is found too, and tail -F
// waits for a log that does not exist yet. grep takes the part as plain text, even with a leading
// dash. The result of the wait is not examined here, so a caller has to look for the part in the
// returned text.
QString TVsftpd::AwaitLog(const QString& part) const
{
    // tail follows the file as it grows; the line after the awaited one ends it.
    Shell("timeout 30 tail -n +1 -F " + ShellWord(FState / "log") + " | grep -m 1 -F -q -e " + ShellWord(part));
    return Log();
}

// Counts successful logins; vsftpd marks a refused one with FAIL LOGIN instead.
int TVsftpd::Logins() const
{
    return int(Log().count("OK LOGIN"));
}

TPyFtpd::TPyFtpd(const QString& script, const QString& launcher)
{
    UsePackage("JQInternetActions");
    // The program reads the port, home folder and password from argv 1 to 3, in the order of the
    // command below, so the two must change together. The script is pasted between the set-up and
    // the server start at the outermost level, so its Python must begin unindented. It changes the
    // handler class itself and thereby affects every connection. read_through turns sendfile off,
    // since sendfile passes the data on without calling the wrapper's read.
    const QString program = R"(
import sys, logging
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
logging.basicConfig(level=logging.INFO)
authorizer = DummyAuthorizer()
authorizer.add_user("user", sys.argv[3], sys.argv[2], perm="elradfmwMT")
handler = FTPHandler
handler.authorizer = authorizer
handler.passive_ports = None
from pyftpdlib.filesystems import AbstractedFS
class ReadWrapper:
    def __init__(self, file):
        self.file = file
    def __getattr__(self, name):
        return getattr(self.file, name)
def read_through(wrapper):
    class Wrapping(AbstractedFS):
        def open(self, filename, mode):
            file = AbstractedFS.open(self, filename, mode)
            return wrapper(file) if "r" in mode else file
    handler.abstracted_fs = Wrapping
    handler.use_sendfile = False
)" + script + R"(
server = FTPServer(("127.0.0.1", int(sys.argv[1])), handler)
server.serve_forever()
)";
    FState.Write("server.py", program.toStdString());
    // The launcher is left unquoted so that the shell splits it into words, such as env, its
    // assignments and so on.
    FServer = std::make_unique<TServer>(launcher + (launcher.isEmpty() ? "" : " ") + "/usr/bin/python3 " +
                                            ShellWord(FState / "server.py") + ' ' + FPort.Text() + ' ' +
                                            ShellWord(FHome.Path()) + ' ' + FtpPassword,
                                        FPort);
}

TFtpProxyServer::TFtpProxyServer()
{
    // No destination server is configured; AllowMagicUser lets the client name one inside its user
    // name, which is how a login reaches the right vsftpd.
    FState.Write("ftp-proxy.conf", QString("[-Global-]\nServerType standalone\nListen 127.0.0.1\nPort " + FPort.Text() +
                                           "\nAllowMagicUser yes\nDestinationTransferMode client\nSameAddress no\n"
                                           "PidFile " +
                                           FState / "pid" + "\nLogDestination " + FState / "log" +
                                           "\nLogLevel INF\nUser root\nGroup root\n")
                                       .toStdString());
    FServer = std::make_unique<TServer>("/usr/sbin/ftp-proxy -d -n -f " + ShellWord(FState / "ftp-proxy.conf"), FPort);
}

namespace {

/// Where the test set-up unpacked ProFTPD (see the packages list): Debian's proftpd-core conflicts with vsftpd.
QString ProFtpdRoot()
{
    // The TLS module stands for the whole unpacked tree. Checking it here gives an error that says
    // what to do, before any server is started.
    const QString unpacked = SourcePath(".unpacked");
    if (!QFileInfo::exists(unpacked + "/usr/lib/proftpd/mod_tls.so"))
        throw Exception("ProFTPD's mod_tls is not unpacked in " + unpacked + ": run ./test once, or unpack_packages");
    return unpacked;
}

} // namespace

TProFtpd::TProFtpd(bool implicitTls)
{
    UsePackage("JQInternetActions");
    const QString root = ProFtpdRoot();
    // Gives a salted SHA-512 hash. The trailing newline has to go, or it would split the passwd
    // line built from it.
    const QString hash = ShellOutput("openssl passwd -6 " + ShellWord(FtpPassword)).trimmed();
    // The user is root, so that the home below the test's private folders can be reached.
    FState.Write("passwd", ("user:" + hash + ":0:0::" + FHome.Path() + ":/bin/sh\n").toStdString());
    ShellOutput("chmod 600 " + ShellWord(FState / "passwd"));
    const TCertificate& certificate = TrustedCertificate();
    // ProFTPD works through the file in order: ModulePath comes before LoadModule, and mod_tls is
    // loaded before the TLS directives that it defines. RootLogin is needed because the user has
    // ID 0. AuthOrder leaves the passwd file written above as the one source of accounts, and
    // DefaultRoot makes the home appear as the root folder.
    QStringList config{
        "ServerType standalone",
        "DefaultServer on",
        "ServerName \"Test\"",
        "DefaultAddress 127.0.0.1",
        "SocketBindTight on",
        "UseIPv6 off",
        "Port " + FPort.Text(),
        "User nobody",
        "Group nogroup",
        "PidFile " + FState / "pid",
        "ScoreboardFile " + FState / "scoreboard",
        "DelayTable none",
        "WtmpLog off",
        "ControlsEngine off",
        "UseReverseDNS off",
        "SystemLog " + FState / "system.log",
        "ExtendedLog " + FState / "commands.log ALL",
        "LogFormat commands \"%m %J -> %s\"",
        "AuthUserFile " + FState / "passwd",
        "AuthOrder mod_auth_file.c",
        "RequireValidShell off",
        "RootLogin on",
        "DefaultRoot ~",
        "AllowOverwrite on",
        "ModulePath " + root + "/usr/lib/proftpd",
        "LoadModule mod_tls.c",
        "LoadModule mod_digest.c",
        "TLSEngine on",
        "TLSRequired on",
        "TLSProtocol TLSv1.2 TLSv1.3",
        "TLSECCertificateFile " + certificate.File(),
        "TLSECCertificateKeyFile " + certificate.KeyFile(),
        "TLSVerifyClient off",
        "TLSLog " + FState / "tls.log",
    };
    if (implicitTls)
        config << "TLSOptions UseImplicitSSL";
    FState.Write("proftpd.conf", (config.join('\n') + '\n').toStdString());
    // The -n option keeps ProFTPD from detaching, so the started process remains the server.
    FServer =
        std::make_unique<TServer>(root + "/usr/sbin/proftpd -n -q -c " + ShellWord(FState / "proftpd.conf"), FPort);
}

QString TProFtpd::Log() const
{
    return FState.Exists("commands.log") ? QString::fromStdString(FState.Read("commands.log")) : QString();
}

// The connection name must match the one that FtpAction adds, because later actions find the
// connection by it.
TNode FtpConnect(int port, const QString& user)
{
    return Action("action.ftp.connect", {{"FTPConnectionName", "ftp"},
                                         {"FTPHost", "127.0.0.1"},
                                         {"FTPPort", port},
                                         {"UserID", user},
                                         {"Cookie", FtpPassword},
                                         {"Passive", true}});
}

TNode FtpAction(const QString& storedName, TProperties properties)
{
    properties.push_back({"ConnectionName", "ftp"});
    return Action(storedName, std::move(properties));
}

// ThrottledTransfers(50000) sets read_limit to 50000, which slows uploads, and writes no
// write_limit line, which leaves downloads at the class default of no limit. The limits are set on
// the class, so they hold for every data connection of that server, each counted by itself.
QString ThrottledTransfers(int readLimit, int writeLimit)
{
    QString script = "from pyftpdlib.handlers import ThrottledDTPHandler\ndtp = ThrottledDTPHandler\n";
    if (readLimit)
        script += QString("dtp.read_limit = %1\n").arg(readLimit);
    if (writeLimit)
        script += QString("dtp.write_limit = %1\n").arg(writeLimit);
    return script + "handler.dtp_handler = dtp\n";
}

} // namespace Quillax::Test
