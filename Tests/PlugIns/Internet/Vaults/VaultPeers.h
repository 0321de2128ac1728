#pragma once

// Scripted HTTP(S) peers for the vault clients, a test authority that they trust, and the machine settings that
// point the clients at them.

#include "Core/Options/OptionsStore.h"
#include "Platform/System/Environment.h"
#include "Support/Run.h"
#include "Support/Server.h"
#include "Support/Shell.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Quillax::Test {

/// A certificate authority of its own and one server certificate that it signed for loopback and the vault hosts of
/// the tests. The clients of the process trust it from its first use on: the HTTP layer keeps what it has read of the
/// trusted file.
class TTestAuthority {
public:
    static const TTestAuthority& Get()
    {
        static const TTestAuthority authority;
        return authority;
    }

    QString Certificate() const { return Folder / "server.pem"; }
    QString Key() const { return Folder / "server.key"; }

    TScratchFolder Folder;

private:
    TTestAuthority()
    {
        QString names = "IP:127.0.0.1,DNS:localhost";
        for (const QString name :
             {"myvault.localhost", "secretsmanager.us-east-1.localhost", "secretsmanager.eu-west-1.localhost"})
            names += ",DNS:" + name;
        ShellOutput("cd " + ShellWord(Folder.Path()) +
                    " && openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 2 -subj /CN=TestCA"
                    " && openssl req -newkey rsa:2048 -nodes -keyout server.key -out server.csr -subj /CN=localhost"
                    " && printf 'subjectAltName=" +
                    names +
                    "\\n' > names.ext"
                    " && openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 2"
                    " -extfile names.ext -out server.pem");
        TEnvironment::Set("SSL_CERT_FILE", Folder / "ca.pem");
    }
};

/// One rule of a peer's script: the first rule whose `Match` begins "METHOD target" answers, `Times` times (-1: any
/// number of times).
struct TRule {
    QString Match;
    int Status = 200;
    QString Body;
    int Times = -1;
    /// When set: the length that the answer announces, and the body is cut there.
    std::optional<int> Length = std::nullopt;
    /// When set: the body this many times over, with no length.
    std::optional<int> Repeat = std::nullopt;
};

/// A request as the peer received it.
struct TReceived {
    QJsonObject Fields;

    QString Method() const { return Fields["method"].toString(); }
    QString Target() const { return Fields["target"].toString(); }
    QString Body() const { return Fields["body"].toString(); }
    /// The first header of that name, whatever its case; nothing when absent.
    std::optional<QString> Header(const QString& name) const
    {
        for (const auto& pair : Fields["headers"].toArray())
            if (pair.toArray()[0].toString().compare(name, Qt::CaseInsensitive) == 0)
                return pair.toArray()[1].toString();
        return std::nullopt;
    }
};

/// See vault_peer.py.
class TVaultPeer {
public:
    explicit TVaultPeer(const std::vector<TRule>& rules, bool secure = true)
    {
        const TTestAuthority* authority = secure ? &TTestAuthority::Get() : nullptr;
        QJsonArray script;
        for (const TRule& rule : rules) {
            QJsonObject fields{
                {"match", rule.Match}, {"status", rule.Status}, {"body", rule.Body}, {"times", rule.Times}};
            if (rule.Length)
                fields["length"] = *rule.Length;
            if (rule.Repeat)
                fields["repeat"] = *rule.Repeat;
            script.append(fields);
        }
        FFolder.Write("rules.json", QJsonDocument(script).toJson().toStdString());
        FFolder.Write("record", "");
        QString command = "/usr/bin/python3 " + ShellWord(SourcePath("Tests/PlugIns/Internet/Vaults/vault_peer.py")) +
                          ' ' + FPort.Text() + ' ' + ShellWord(FFolder / "rules.json") + ' ' +
                          ShellWord(FFolder / "record");
        if (authority)
            command += ' ' + ShellWord(authority->Certificate()) + ' ' + ShellWord(authority->Key());
        FServer.emplace(command, FPort);
    }

    /// "localhost:40123", as the settings take a host.
    QString Host() const { return "localhost:" + FPort.Text(); }
    QString Port() const { return FPort.Text(); }

    std::vector<TReceived> Received() const
    {
        std::vector<TReceived> requests;
        for (const QString& line : QString::fromStdString(FFolder.Read("record")).split(u'\n', Qt::SkipEmptyParts))
            requests.push_back({QJsonDocument::fromJson(line.toUtf8()).object()});
        return requests;
    }

    /// The request by its number, written alone to a file for the checking script.
    QString SaveRequest(std::size_t index) const
    {
        const QString name = "request" + QString::number(index) + ".json";
        FFolder.Write(name, QJsonDocument(Received().at(index).Fields).toJson().toStdString());
        return FFolder / name;
    }

private:
    TPort FPort;
    TScratchFolder FFolder;
    std::optional<TServer> FServer;
};

/// What vault_check.py says of a recorded request: "ok", or what is wrong.
inline QString Check(const QString& arguments)
{
    return ShellOutput("/usr/bin/python3 " + ShellWord(SourcePath("Tests/PlugIns/Internet/Vaults/vault_check.py")) +
                       ' ' + arguments)
        .trimmed();
}

/// Sets values of the machine options file, and drops them again.
class TMachineSettings {
public:
    TMachineSettings(const QString& section, const std::vector<std::pair<QString, QString>>& values) : FSection(section)
    {
        const auto store = NewOptionsWriter(TJQOptionType::ktMachine);
        store->SetKey(section, true);
        for (const auto& [name, value] : values)
            store->WriteString(name, value);
        store->Commit();
    }
    ~TMachineSettings()
    {
        const auto store = NewOptionsWriter(TJQOptionType::ktMachine);
        store->SetKey(FSection, true);
        store->Commit();
    }

private:
    QString FSection;
};

/// Entries of the environment table while it lives.
class TEnvironmentValues {
public:
    explicit TEnvironmentValues(const std::vector<std::pair<QString, QString>>& values) : FValues(values)
    {
        for (const auto& [name, value] : values)
            TEnvironment::Set(name, value);
    }
    ~TEnvironmentValues()
    {
        for (const auto& [name, value] : FValues)
            TEnvironment::Remove(name);
    }

private:
    std::vector<std::pair<QString, QString>> FValues;
};

/// Exports the run's log, as XML, into `folder`.
inline TNode ExportLog(const TScratchFolder& folder)
{
    return Action("action.log.export", {{"OutputFile", folder / "log.xml"}, {"ExportFormat", "efXML"}});
}

/// Runs the parts as a saved project, "Secrets.ovp5", that exports its log into `exports` at the end.
template <class... TParts>
TTestRun RunSaved(const TScratchFolder& exports, const TParts&... parts)
{
    TTestRun run = Prepare(parts..., ExportLog(exports));
    run.SaveAs(run.Folder() / "Secrets.ovp5");
    return run.Run();
}

/// That a text appears in none of the run's transcript, its saved project, its log database and the log it exported
/// into `exports`, all of which exist.
inline void ExpectNowhere(const TTestRun& run, const TScratchFolder& exports, const QString& secret)
{
    EXPECT_THAT(run.Transcript(), Not(HasText(secret)));
    const QString files = ShellOutput("ls " + ShellWord(run.Folder().Path()) + ' ' + ShellWord(exports.Path()));
    ASSERT_THAT(files, HasText(".ovp5"));
    ASSERT_THAT(files, HasText(".log5"));
    ASSERT_THAT(files, HasText("log.xml"));
    ASSERT_THAT(QString::fromStdString(exports.Read("log.xml")), HasText("Secret stored in variable"));
    const QString found = ShellOutput("grep -rlaF " + ShellWord(secret) + ' ' + ShellWord(run.Folder().Path()) + ' ' +
                                      ShellWord(exports.Path()) + "; true");
    EXPECT_EQ(found.trimmed(), "") << "found in " << found.toStdString();
}

} // namespace Quillax::Test
