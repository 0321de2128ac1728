/*
 * Starts scripted mail and news servers, each with its own folder and port, and reads back the
 * files they write there. Every accessor looks at the folder anew, so its answer can change while
 * the server runs.
 */
#include "MailPeers.h"

#include "Platform/System/Environment.h"
#include "Support/Folders.h"
#include "Support/Shell.h"

#include <QDir>
#include <QJsonDocument>

#include <thread>

namespace Quillax::Test {

namespace {

// Paths are quoted for the shell, but options go in as they are, so callers must quote their own
// values.
QString PeerCommand(const QString& script, const QString& folder, const TCertificate& certificate, const TPort& port,
                    const QString& options)
{
    return "/usr/bin/python3 " + ShellWord(SourcePath("Tests/PlugIns/Internet/Mail/" + script)) + " --port " +
           port.Text() + " --folder " + ShellWord(folder) + " --cert " + ShellWord(certificate.File()) + " --key " +
           ShellWord(certificate.KeyFile()) + ' ' + options;
}

} // namespace

const TCertificate& TrustedCertificate()
{
    // Never deleted, so the certificate stays valid until the process ends.
    static const TCertificate* const certificate = new TCertificate;
    return *certificate;
}

void TrustTheTestCertificate()
{
    TEnvironment::Set("SSL_CERT_FILE", TrustedCertificate().File());
}

// The command uses the folder, certificate and port, so these members must be declared before
// FServer.
TMailPeer::TMailPeer(const QString& script, const QString& options, bool trusted)
    : FServer(PeerCommand(script, FFolder.Path(), trusted ? TrustedCertificate() : FOwnCertificate, FPort, options),
              FPort)
{}

QString TMailPeer::Dialogue() const
{
    // Before the first note there is no log file, which counts as an empty dialogue.
    return QFile::exists(FFolder / "dialogue.log") ? QString::fromStdString(FFolder.Read("dialogue.log")) : QString();
}

void TMailPeer::AwaitNote(const QString& note) const
{
    // Bounds the wait, so a note that never comes fails the test instead of hanging it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Dialogue().contains(note)) {
        if (std::chrono::steady_clock::now() > end)
            throw std::runtime_error("The peer never noted " + note.toStdString());
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

int TMailPeer::Count() const
{
    // Each stored message is one .eml file.
    return int(QDir(FFolder.Path()).entryList({"*.eml"}, QDir::Files).size());
}

QJsonObject TMailPeer::Parsed(int n) const
{
    const QString output =
        ShellOutput("/usr/bin/python3 " + ShellWord(SourcePath("Tests/PlugIns/Internet/Mail/ReadMail.py")) + ' ' +
                    ShellWord(FFolder / QString::number(n) + ".eml"));
    return QJsonDocument::fromJson(output.toUtf8()).object();
}

QJsonObject TMailPeer::Envelope(int n) const
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(FFolder.Read(QString::number(n) + ".json"))).object();
}

std::string TMailPeer::Raw(int n) const
{
    return FFolder.Read(QString::number(n) + ".eml");
}

TInnd::TInnd()
    : FServer(ShellWord(SourcePath("Tests/PlugIns/Internet/Mail/innd.sh")) + ' ' + ShellWord(FFolder.Path()) + ' ' +
                  FPort.Text(),
              FPort)
{}

std::string TInnd::Article(int n) const
{
    const QString name = "spool/articles/local/test/" + QString::number(n);
    // An article that has not arrived gives an empty string, not an error.
    return QFile::exists(FFolder / name) ? FFolder.Read(name) : std::string();
}

} // namespace Quillax::Test
