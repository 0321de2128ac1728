/*
 * Turns the stored connection settings into one run of the WinSCP console program.
 * `GetCommandLine` drives `BuildCommandLine`, which creates a temporary script file, fills
 * `FRunEnvironment`, writes the script with its placeholders turned into environment references,
 * and adds the user's arguments. The base class gets the entries through `GetOwnEnvironment`, and
 * the program's output passes through `WithoutCredentials`, which looks up the secrets in that
 * same list. The list and the file must therefore last until the run is over; `CleanUp` then drops
 * both, as it does when the command line cannot be built.
 */
#include "PlugIns/Internet/WinScp/WinSCPAction.h"

#include "Core/Utils/RegEx/RegEx.h"
#include "Platform/Files/FileOperations.h"
#include "Platform/Files/Stream.h"
#include "Platform/Files/Temporary.h"
#include "Platform/Files/TextFile.h"
#include "PlugIns/Internet/WinScp/WinSCPOptions.h"

namespace Quillax {

namespace {

const QString DefaultScript = u"open $WINSCP_PROTOCOL$://$WINSCP_USER$:$WINSCP_PASSWORD$@$WINSCP_HOST$:$WINSCP_PORT$\""
                              u"\r\n# add script commands here\r\nexit"_s;

/// Every line break as CR LF.
QString WithCrLf(QString text)
{
    // All breaks become LF first, so that an existing CR LF is not doubled: "a\r\nb\rc" goes
    // through "a\nb\nc" to "a\r\nb\r\nc".
    text.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    return text.replace(u"\n"_s, u"\r\n"_s);
}

/// $NAME$ becomes the WinSCP reference %NAME%.
QString WithWinSCPReferences(const QString& script)
{
    // Only word characters and hyphens may stand between the dollar signs. Digits count too, so
    // $1$ becomes %1%, the script's first argument.
    static const TRegularExpression placeholder(R"(\$([\w\-]*)\$)", {RegExOption::IgnoreCase, RegExOption::MultiLine});
    return TRegularExpression(placeholder).Replace(script, [](const TMatch& match) {
        return '%' + match.GroupValue(1) + '%';
    });
}

} // namespace

QString WinSCPProtocolScheme(TWinSCPProtocol protocol)
{
    using enum TWinSCPProtocol;
    switch (protocol) {
    case FTP:
        return u"ftp"_s;
    // Implicit TLS; plain "ftp" would send the password in clear.
    case FTPS:
        return u"ftps"_s;
    case FTPES:
        return u"ftpes"_s;
    case SCP:
        return u"scp"_s;
    case SFTP:
        return u"sftp"_s;
    case S3:
        return u"s3"_s;
    // WebDAV has no scheme of its own here and shares that of HTTP, with or without TLS.
    case HTTP:
    case WEBDAV:
        return u"http"_s;
    case HTTPS:
    case WEBDAVS:
        return u"https"_s;
    }
    // Reached only by a value outside the enumeration, since each named protocol returns above.
    return u"ftp"_s;
}

void TWinSCPAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.winscp.runscript").ActionName("WinSCP Run Script").Help(29020, "Plugins/WinSCP.html");
    type.Property("Arguments", &Self::Arguments);
    type.Property("Source", &Self::Source).Default(TWinSCPScriptSource::ssScript);
    type.Property("Script", &Self::Script);
    type.Property("ScriptFile", &Self::ScriptFile);
    type.Property("UserName", &Self::UserName);
    type.Property("HostName", &Self::HostName);
    type.Property("Port", &Self::Port);
    type.Property("Protocol", &Self::Protocol);
    type.Property("Passive", &Self::Passive);
    type.Property("Password", &Self::Password).ScriptOnly();
    // A second name for the same field: a value set through "Password" is also what this property
    // holds. The pass phrase has the same pair.
    type.Property("EncryptedPassword", &Self::Password).Secret();
    type.Property("LocalDirectory", &Self::LocalDirectory);
    type.Property("RemoteDirectory", &Self::RemoteDirectory);
    type.Property("HostKey", &Self::HostKey);
    type.Property("PrivateKeyFile", &Self::PrivateKeyFile);
    type.Property("ClientCertificateFile", &Self::ClientCertificateFile);
    type.Property("ServerCertificate", &Self::ServerCertificate);
    type.Property("PassPhrase", &Self::PassPhrase).ScriptOnly();
    type.Property("EncryptedPassPhrase", &Self::PassPhrase).Secret();
}

TWinSCPAction::TWinSCPAction() : Script(DefaultScript)
{
    SetLogProcessParameters(false);
    WaitForCompletion = true;
    CaptureOutput = true;
    LiveCapture = true;
}

QString TWinSCPAction::GetFormattedDescription() const
{
    // Both are shown as they are stored, before any expansion.
    return GetActionName() + " [ " + (Source == TWinSCPScriptSource::ssFile ? ScriptFile : HostName) + " ]";
}

QString TWinSCPAction::GetExecutable()
{
    return WinSCPOptions()->GetWinSCPLocation();
}

// The script file and the secrets exist before the later steps can fail, so a false result and an
// exception both clean up here. On success they stay for the run, until `AfterExecute`.
bool TWinSCPAction::GetCommandLine(TCommandLine& commandLine)
{
    try {
        if (BuildCommandLine(commandLine))
            return true;
    } catch (...) {
        CleanUp();
        throw;
    }
    CleanUp();
    return false;
}

bool TWinSCPAction::BuildCommandLine(TCommandLine& commandLine)
{
    SetOutputEncoding(TEncoding::Utf8);
    FScriptPath = CreateTemporaryFile("Orvanta_");
    commandLine.DefValueSep = u"="_s;
    commandLine.AddArgument("/nointeractiveinput");
    commandLine.AddArgument("/newinstance");
    commandLine.AddArgument("/script", FScriptPath);

    SetRunEnvironment();
    const QString script = ExpandRequired("Script", ScriptText()).Value;
    // The added "exit" stands on a line of its own and ends the session for a script that lacks
    // one; a script that exits by itself never gets to it. Expansion has already happened, so line
    // breaks and $NAME$ texts that it brought in are converted as well.
    WriteScript(WithWinSCPReferences(WithCrLf(script + "\r\nexit")));
    return AddScriptArguments(commandLine);
}

void TWinSCPAction::SetRunEnvironment()
{
    // Starts from nothing, as not every entry below is set on each run.
    FRunEnvironment.Clear();
    SetEntry("WINSCP_PROTOCOL", WinSCPProtocolScheme(Protocol));
    // Only plain FTP has this entry; the clearing above keeps one from an earlier run from staying
    // behind.
    if (Protocol == TWinSCPProtocol::FTP)
        SetEntry("WINSCP_PASSIVE", Passive ? "on" : "off");
    SetEntry("WINSCP_USER", Expand("UserName", UserName).Value);
    SetEntry("WINSCP_PASSWORD", ExpandSecret("Password", Password));
    SetEntry("WINSCP_PORT", QString::number(Port));
    SetEntry("WINSCP_HOST", Expand("Host", HostName).Value);
    SetEntry("WINSCP_LOCALDIR", Expand("LocalDirectory", LocalDirectory).Value);
    SetEntry("WINSCP_REMOTEDIR", Expand("RemoteDirectory", RemoteDirectory).Value);
    SetEntry("WINSCP_HOSTKEY", Expand("HostKey", HostKey).Value);
    SetEntry("WINSCP_PRIVATEKEY", Expand("PrivateKey", PrivateKeyFile).Value);
    SetEntry("WINSCP_CLIENTCERT", Expand("Client Certificate File", ClientCertificateFile).Value);
    SetEntry("WINSCP_CERTIFICATE", Expand("Server Fingerprint", ServerCertificate).Value);
    SetEntry("WINSCP_PASSPHRASE", ExpandSecret("Passphrase", PassPhrase));
}

QString TWinSCPAction::ScriptText()
{
    // The inline text is returned unexpanded, because the caller expands it. For a file only the
    // path is expanded here, and its contents then go through the caller's expansion like an
    // inline script.
    if (Source == TWinSCPScriptSource::ssScript)
        return Script;
    return TTextFile::Load(TPath::Literal(ExpandRequired("Script file", ScriptFile).Value)).Text;
}

void TWinSCPAction::WriteScript(const QString& text) const
{
    TFileStream file(TPath::Literal(FScriptPath), TOpenMode::Write);
    // The three bytes are the UTF-8 byte order mark, which tells the reader the encoding, so that
    // names beyond ASCII in the script keep their characters.
    file.WriteBytes(QByteArray("\xEF\xBB\xBF") + text.toUtf8());
}

bool TWinSCPAction::AddScriptArguments(TCommandLine& commandLine)
{
    if (Arguments.IsEmpty())
        return true;
    // WinSCP takes what follows this switch as the script's parameters, so no other switch may be
    // added behind it.
    const auto parameter = commandLine.AddArgument("/parameter");
    parameter->Sep = u"  "_s;
    for (int i = 0; i < Arguments.Count(); ++i) {
        QString argument;
        // The name counts from one, as the script does. An argument that expands to nothing is
        // left out and later ones move up: "a", "", "b" makes "b" the script's $2$. A failed
        // expansion gives false, upon which `GetCommandLine` cleans up.
        if (!TryExpandExpression("Arg " + QString::number(i + 1), Arguments[i].trimmed(), argument, false))
            return false;
        // Each becomes exactly one argument, whatever quotes and blanks it holds.
        if (!argument.isEmpty())
            commandLine.AddArgument({}, argument, TQuoted::qtAutoDouble);
    }
    return true;
}

void TWinSCPAction::OnStdOutData(IProcess& process, const QString& text)
{
    // Masked before the base class gets the text, so whatever it does with the output works on the
    // masked form.
    Inherited::OnStdOutData(process, WithoutCredentials(text));
}

void TWinSCPAction::OnStdErrData(IProcess& process, const QString& text)
{
    Inherited::OnStdErrData(process, WithoutCredentials(text));
}

QString TWinSCPAction::WithoutCredentials(QString text) const
{
    // Takes the expanded values that the program was given, not the properties. An empty secret is
    // skipped, since replacing an empty string would put asterisks between all the characters.
    for (const char* name : {"WINSCP_PASSWORD", "WINSCP_PASSPHRASE"})
        if (const QString secret = FRunEnvironment.Value(name); !secret.isEmpty())
            text.replace(secret, u"****"_s);
    return text;
}

void TWinSCPAction::AfterExecute(bool result)
{
    CleanUp();
    Inherited::AfterExecute(result);
}

void TWinSCPAction::CleanUp()
{
    // The path is emptied as it is handed over, so a second call finds nothing to delete.
    if (!FScriptPath.isEmpty())
        TryDeleteFile(TPath::Literal(std::exchange(FScriptPath, {})));
    FRunEnvironment.Clear();
}

} // namespace Quillax
