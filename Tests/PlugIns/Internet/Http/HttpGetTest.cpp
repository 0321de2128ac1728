#include "Platform/Network/NetStream.h"
#include "Platform/System/Environment.h"
#include "Platform/System/Settings.h"
#include "PlugIns/FileAndMiscPackage/FileTests.h"
#include "PlugIns/Internet/Http/UrlText.h"
#include "Support/ChangedSettings.h"
#include "Support/CpuTime.h"
#include "Support/Memory.h"
#include "Support/Program.h"
#include "Support/Run.h"
#include "Support/Sandbox.h"
#include "Support/Shell.h"
#include "http/Servers.h"
#include "http/UrlEncoding.h"

#include <QRegularExpression>

#include <chrono>
#include <filesystem>

namespace Quillax::Test {
namespace {

/// The URL as it stands: its "%" are no references.
TNode Get(const QString& url, TProperties properties = {})
{
    properties.insert(properties.begin(), {"URL", QString(url).replace("%", "%%")});
    // The action's port replaces the URL's.
    if (const auto port = QRegularExpression(":(\\d+)/").match(url); port.hasMatch())
        properties.insert(properties.begin(), {"Port", port.captured(1).toInt()});
    return Action("action.inet.http.get", properties);
}

/// The raw server's answer, byte for byte, to whatever it is asked.
QString Reply(const TRawServer& server, const QString& answer)
{
    return server.Port.Url() + "/reply?with=" + UrlEncode(answer);
}

QString Answer(const QString& status, const QString& body, const QString& headers = {})
{
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + QString::number(ToUtf8(body).size()) + "\r\n" + headers +
           "\r\n" + body;
}

TEST(HttpGet, SavesUnderTheServersNameButInsideTheFolder)
{
    const TRawServer server;
    const TScratchFolder folder{{"in/", ""}, {"climbed/in/", ""}};
    const QString named =
        Reply(server, Answer("200 OK", "data", "Content-Disposition: attachment; filename=\"x\"\r\n"));
    const TProperties save = {{"DownloadTo", "dSaveToFile"}, {"UseServerFileName", true}};
    auto run = RunActions(Variable("Saved"),
                          Get(named, save).Set("DownloadToFile", folder / "in").Set("SaveFileNameToVariable", "Saved"));
    EXPECT_THAT(run, Succeeds());
    EXPECT_THAT(run.Log(), HasText("Content-Disposition, filename : x\n"));
    EXPECT_EQ(folder.Read("in/x"), "data");
    EXPECT_EQ(run["Saved"], folder / "in/x");
    EXPECT_THAT(RunActions(Get(named, save).Set("DownloadToFile", folder / "in")),
                FailsWith("Error - file already exists: "));

    const auto empty = RunActions(Get(named, save).Set("DownloadToFile", ""));
    EXPECT_THAT(empty, FailsWith("Error - [] is not a valid directory"));
    EXPECT_FALSE(folder.Exists("x"));

    const QString bare = Reply(server, Answer("200 OK", "plain"));
    EXPECT_THAT(RunActions(Get(bare, save).Set("DownloadToFile", folder / "in")).Log(),
                HasText("Url Document : reply"));
    EXPECT_EQ(folder.Read("in/reply"), "plain");

    // A proposed name that would climb is refused whole, not cut down, and the URL's name is taken instead.
    const QString climbing =
        Reply(server, Answer("200 OK", "up", "Content-Disposition: attachment; filename=\"../x\"\r\n"));
    const auto refused = RunActions(Get(climbing, save).Set("DownloadToFile", folder / "climbed/in"));
    EXPECT_THAT(refused.Log(), HasText("Content-Disposition, filename : \n"));
    EXPECT_EQ(folder.Read("climbed/in/reply"), "up");
    EXPECT_FALSE(folder.Exists("climbed/x") || folder.Exists("climbed/in/x"));

    // The name is saved as the server gave it, and shown with its controls escaped.
    const QString controls =
        Reply(server, Answer("200 OK", "c", "Content-Disposition: attachment; filename=\"a\x1B[2Jb\"\r\n"));
    const auto shown = RunActions(Get(controls, save).Set("DownloadToFile", folder / "in"));
    EXPECT_THAT(shown, Succeeds());
    EXPECT_THAT(shown.Log(), HasText("Server FileName resolved to : a\\x1B[2Jb\n"));
    EXPECT_EQ(folder.Read("in/a\x1B[2Jb"), "c");
}

TEST(HttpGet, LeavesTheOldFileAsItWasUnlessTheWholeBodyOfASuccessCame)
{
    const TRawServer server;
    const TScratchFolder folder{{"target", "old"}};
    const auto save = [&](const QString& answer) {
        return RunActions(Variable("Saved"), Get(Reply(server, answer), {{"DownloadTo", "dSaveToFile"},
                                                                         {"DownloadToFile", folder / "target"},
                                                                         {"OverwriteFile", true},
                                                                         {"SaveFileNameToVariable", "Saved"}}));
    };
    for (const QString status : {"404 Not Found", "400 Bad Request"}) {
        const auto run = save(Answer(status, "nope"));
        EXPECT_THAT(run, FailsWith("Response Code : " + status.left(3)));
        EXPECT_EQ(run.Property("ResponseCode"), status.left(3));
        EXPECT_EQ(run["Saved"], "");
    }
    EXPECT_THAT(save("HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nshort"), FailsWith("Error retrieving url : "));
    EXPECT_EQ(folder.Read("target"), "old");
    const auto run = save(Answer("200 OK", "new"));
    EXPECT_THAT(run, Succeeds());
    EXPECT_THAT(run.Log(), HasText("URL Retrieved: 200"));
    EXPECT_EQ(folder.Read("target"), "new");
    EXPECT_THAT(RunActions(Get(Reply(server, Answer("200 OK", "x")),
                               {{"DownloadTo", "dSaveToFile"}, {"DownloadToFile", folder / "target"}})),
                FailsWith("Error - file already exists: " + folder / "target"));
}

TEST(HttpGet, KeepsABoundedBodyInAVariableAndStreamsAnyToAFile)
{
    const TRawServer server;
    const TScratchFolder folder;
    const QString twoMebibytes = server.Port.Url() + "/large?mebibytes=2";
    const TProperties toVariable = {{"DownloadTo", "dSaveToJQVariable"}, {"DownloadToVar", "Body"}};
    EXPECT_EQ(Settings().MaxHttpBodyInVariable, 256 << 20);
    const TChangedSettings smallBodies([](TSettings& settings) { settings.MaxHttpBodyInVariable = 1 << 20; });
    EXPECT_THAT(RunActions(Variable("Body"), Get(twoMebibytes, toVariable)),
                FailsWith("Error retrieving url : The answer is larger than 1 MiB, the most that the action keeps in "
                          "memory"));
    const auto saved = RunActions(Get(twoMebibytes, {{"DownloadTo", "dSaveToFile"}, {"DownloadToFile", folder / "f"}}));
    EXPECT_THAT(saved, Succeeds());
    EXPECT_EQ(folder.Read("f").size(), 2u << 20);
}

/// How many mebibytes of its body the server's last "/large" answer got out, once it has ended.
long LargeSentMebibytes(const TRawServer& server)
{
    const auto client = server.Client();
    return client->Get(*client->CreateRequest("/large-sent"))->GetResponse().toLong() >> 20;
}

TEST(HttpGet, OnlyChecksAUrlWithoutHoldingItsBody)
{
    const TRawServer server;
    std::optional<TTestRun> run;
    const long growth = PeakGrowthMebibytes([&] { run = RunActions(Get(server.Port.Url() + "/large?mebibytes=256")); });
    EXPECT_THAT(*run, Succeeds());
    EXPECT_THAT(run->Log(), HasText("URL Retrieved: 200"));
    // A body kept whole would take its 256 MiB at least; the bound leaves room for what the sanitizers add.
    EXPECT_LT(growth, 128);
    // The transfer ends with the head, and the server gets out only what the sockets' buffers took of the body.
    EXPECT_LT(LargeSentMebibytes(server), 64);
}

TEST(HttpGet, KeepsABodyInAVariableBesideNoMoreThanItsSizeAndRefusesOneBeyondTheBoundUnread)
{
    const TRawServer server;
    const TProperties toVariable = {{"DownloadTo", "dSaveToJQVariable"}, {"DownloadToVar", "Body"}};
    const auto get = [&](const QString& query, long& growth) {
        std::optional<TTestRun> run;
        growth = PeakGrowthMebibytes(
            [&] { run = RunActions(Variable("Body"), Get(server.Port.Url() + query, toVariable)); });
        return *run;
    };
    long growth = 0;
    const auto kept = get("/large?mebibytes=200", growth);
    EXPECT_THAT(kept, Succeeds());
    EXPECT_EQ(kept["Body"].size(), 200 << 20);
    // The text takes two bytes a letter, the size of its body twice over; the bytes are never held whole beside it.
    if (MemoryIsMeasured) {
        EXPECT_LT(growth, 2 * 200 + 24);
    }

    const QString refusal =
        "Error retrieving url : The answer is larger than 256 MiB, the most that the action keeps in "
        "memory";
    EXPECT_THAT(get("/large?mebibytes=300", growth), FailsWith(refusal));
    if (MemoryIsMeasured) {
        EXPECT_LT(growth, 24);
    }
    EXPECT_LT(LargeSentMebibytes(server), 64);
    // A body without a length is read up to the bound and no further.
    EXPECT_THAT(get("/large?mebibytes=300&length=none", growth), FailsWith(refusal));
    EXPECT_LT(LargeSentMebibytes(server), 256 + 32);
}

TEST(HttpGet, ShowsTheDownloadsProgressOnATerminalAtMostFourTimesASecond)
{
    const TRawServer server;
    const TScratchFolder folder;
    const QString project = folder / "get.ovp5";
    const QRegularExpression drawn(R"(\[0 done\] (?:(\d+)% )?Download speed : [\d.]+ KB/s : (\d+)(/8192)? KBytes )"
                                   R"(Transferred - HTTP Get File)");
    for (const bool announced : {true, false}) {
        const QString url = server.Port.Url() + "/large?mebibytes=8&per_second=8" + (announced ? "" : "&length=none");
        Prepare(Get(url, {{"DownloadTo", "dSaveToFile"}, {"DownloadToFile", folder / "f"}, {"OverwriteFile", true}}))
            .SaveAs(project);
        const auto start = std::chrono::steady_clock::now();
        const QString onTerminal = ShellOutput("TERM=xterm script -qec " +
                                               ShellWord("stty cols 200; " + OrvantaCommand({project})) + " /dev/null");
        const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        QList<int> kilobytes;
        for (const auto& match : drawn.globalMatch(onTerminal)) {
            kilobytes << match.captured(2).toInt();
            // The percentage where the size is known, and then the kilobytes of it.
            EXPECT_EQ(match.hasCaptured(1), announced && kilobytes.back() > 0) << match.captured().toStdString();
            EXPECT_EQ(match.hasCaptured(3), announced) << match.captured().toStdString();
        }
        EXPECT_GE(kilobytes.size(), 2) << onTerminal.toStdString();
        EXPECT_LE(kilobytes.size(), 1 + int(seconds * 4)) << onTerminal.toStdString();
        EXPECT_TRUE(std::ranges::is_sorted(kilobytes)) << onTerminal.toStdString();
        EXPECT_EQ(folder.Read("f").size(), 8u << 20);
        EXPECT_THAT(Orvanta({project}).Output, Not(HasText("Download speed"))) << "on a pipe";
    }
}

TEST(HttpGet, FailsAnAnswerWithTwoLengthsAndSaysWhyAFileCouldNotBeWritten)
{
    const TRawServer server;
    const QString twoLengths =
        Reply(server, "HTTP/1.1 200 OK\r\nContent-Length: 10\r\nContent-Length: 8000\r\n\r\n" + QString(8000, u'x'));
    EXPECT_THAT(
        RunActions(Variable("Body"), Get(twoLengths, {{"DownloadTo", "dSaveToJQVariable"}, {"DownloadToVar", "Body"}})),
        FailsWith("Error retrieving url : The server sent two different lengths"));

    const TScratchFolder folder;
    RunSandboxed(folder, [&] {
        MountSmallDisk(folder / "disk", 64 * 1024);
        const auto run = RunActions(Get(server.Port.Url() + "/large?mebibytes=1",
                                        {{"DownloadTo", "dSaveToFile"}, {"DownloadToFile", folder / "disk/f"}}));
        EXPECT_THAT(run, FailsWith("Error retrieving url : No space left on device"));
        EXPECT_EQ(ShellOutput("ls -A " + ShellWord(folder / "disk")), "");
    });
}

TEST(HttpGet, LogsRedirectsAndFollowsThemOnlyWhenAsked)
{
    const TRawServer server;
    const QString target = Reply(server, Answer("200 OK", "arrived"));
    const QString moved = server.Port.Url() + "/redirect?status=302&to=" + UrlEncode(target);
    const auto stay =
        RunActions(Variable("Body"), Get(moved, {{"DownloadTo", "dSaveToJQVariable"}, {"DownloadToVar", "Body"}}));
    EXPECT_THAT(stay, Succeeds());
    EXPECT_THAT(stay.Log(), HasText("Redirection 1 : " + target));
    EXPECT_THAT(stay.Log(), HasText("URL Retrieved: 302"));
    EXPECT_EQ(stay["Body"], "moved");
    const auto follow = RunActions(
        Variable("Body"),
        Get(moved, {{"DownloadTo", "dSaveToJQVariable"}, {"DownloadToVar", "Body"}, {"AcceptRedirects", true}}));
    EXPECT_EQ(follow["Body"], "arrived");
    EXPECT_THAT(follow.Log(), HasText("URL Retrieved: 200"));
}

TEST(HttpGet, LogsInToTheServerAndThroughAnAuthenticatingProxyWithoutShowingAPassword)
{
    const TRawServer server;
    const TTinyproxy proxy;
    const QString challenge = server.Port.Url() + "/challenge?with=Basic";
    const TProperties toVariable = {{"DownloadTo", "dSaveToJQVariable"}, {"DownloadToVar", "Body"}};
    const auto refused = RunActions(Variable("Body"), Get(challenge, toVariable));
    EXPECT_THAT(refused, FailsWith("Response Code : 401"));

    auto login = Get(challenge, toVariable).Set("Username", "ann").Set("Cookie", "%Word%");
    const auto run = RunActions(Variable("Body"), Password("Word", "Pa55word"), login);
    EXPECT_THAT(run, Succeeds());
    EXPECT_THAT(run["Body"], HasText("Authorization: Basic " + ToUtf8(u"ann:Pa55word"_s).toBase64()));

    const QString inUrl = "http://ann:Pa55word@127.0.0.1:" + server.Port.Text() + "/challenge?with=Basic";
    const auto fromUrl = RunActions(
        Variable("Body"), Get(inUrl, toVariable).Set("Port", server.Port.Number()).Set("VerboseLogging", true));
    EXPECT_THAT(fromUrl, Succeeds());
    EXPECT_THAT(fromUrl.Log(), HasText("URL : http://ann:****@127.0.0.1:"));
    EXPECT_FALSE(fromUrl.Transcript().contains("Pa55word")) << fromUrl.Transcript();

    const TNode proxied = Get(server.Port.Url() + "/", toVariable)
                              .Set("UseProxy", true)
                              .Set("ProxyServer", "127.0.0.1")
                              .Set("ProxyPort", proxy.Port.Number())
                              .Set("ProxyUsername", "ann");
    EXPECT_THAT(RunActions(Variable("Body"), proxied.Set("ProxyCookie", "wrong")),
                FailsWith("Error retrieving url : "));
    const auto through = RunActions(Variable("Body"), proxied.Set("ProxyCookie", "secret"));
    EXPECT_THAT(through, Succeeds());
    EXPECT_THAT(through["Body"], HasText("tinyproxy"));
    EXPECT_THAT(through.Log(), HasText("Using Proxy Server : 127.0.0.1"));
}

TEST(HttpGet, PutsAUtf8BodyIntoAVariableAndRefusesOtherSchemes)
{
    const TRawServer server;
    const auto run =
        RunActions(Variable("Body"),
                   Get(Reply(server, Answer("200 OK", u"grüße €"_s, "Content-Type: text/plain; charset=latin1\r\n")),
                       {{"DownloadTo", "dSaveToJQVariable"}, {"DownloadToVar", "Body"}}));
    EXPECT_EQ(run["Body"], u"grüße €"_s);
    for (const QString url : {"ftp://127.0.0.1/", "HTTP://127.0.0.1/"})
        EXPECT_THAT(RunActions(Get(url)), FailsWith("Error - URL doesn't start with http:// or https://"));
    EXPECT_THAT(RunActions(Get(server.Port.Url() + "/").Set("Port", 70000)), FailsWith("Invalid port: 70000"));
    EXPECT_THAT(RunActions(Get(Reply(server, Answer("200 OK", "")))), Succeeds());
}

TEST(HttpGet, ATerminateEndsARequestThatHangs)
{
    const TRawServer server;
    const TScratchFolder folder{{"target", "old"}};
    auto run =
        Prepare(Get(server.Port.Url() + "/hang",
                    {{"DownloadTo", "dSaveToFile"}, {"DownloadToFile", folder / "target"}, {"OverwriteFile", true}}));
    run.Start().AwaitLine("URL : ").Terminate();
    EXPECT_THAT(run, FailsWith("Error retrieving url : "));
    EXPECT_EQ(folder.Read("target"), "old");
}

TEST(HttpGet, OffersTheStoredTlsVersionsAndChecksTheCertificate)
{
    const TNginx nginx("TLSv1 TLSv1.2");
    const TNginx untrusted;
    // Before the first run of the process: the environment namespace keeps what it found then.
    TEnvironment::Set("SSL_CERT_FILE", nginx.Certificate.File());
    const auto get = [](const TNginx& server) {
        return Get(server.Port.Url("https") + "/", {{"DownloadTo", "dSaveToJQVariable"}, {"DownloadToVar", "Body"}});
    };
    EXPECT_THAT(RunActions(Variable("Body"), get(untrusted)), FailsWith("certificate"));
    EXPECT_EQ(RunActions(Variable("Body"), get(nginx))["Body"], "TLSv1.2 HTTP/1.1");
    EXPECT_EQ(RunActions(Variable("Body"), get(nginx).Set("AllowedTLSVersions", "[tlsV1]"))["Body"], "TLSv1 HTTP/1.1");
    EXPECT_EQ(RunActions(Variable("Body"), get(nginx).Set("AllowedTLSVersions", "[]"))["Body"], "TLSv1.2 HTTP/1.1");
    TEnvironment::Remove("SSL_CERT_FILE");
}

TEST(HttpGet, ManyHttpsDownloadsCostLittleCpuWithTheMachinesWholeSetOfRoots)
{
    const TNginx nginx;
    // As on a machine that adds its own authority to the system's.
    const TScratchFolder trust;
    ShellOutput("cat /etc/ssl/certs/ca-certificates.crt " + ShellWord(nginx.Certificate.File()) + " > " +
                ShellWord(trust / "roots.pem"));
    TEnvironment::Set("SSL_CERT_FILE", trust / "roots.pem");
    const TNode get =
        Get(nginx.Port.Url("https") + "/", {{"DownloadTo", "dSaveToJQVariable"}, {"DownloadToVar", "Body"}});
    ASSERT_EQ(RunActions(Variable("Body"), get)["Body"], "TLSv1.2 HTTP/1.1");
    TTestRun run = Prepare(Variable("Body"), TNodes(100, get));
    const double seconds = CpuSecondsOf([&] { run.Run(); });
    EXPECT_THAT(run, Succeeds());
    EXPECT_EQ(run["Body"], "TLSv1.2 HTTP/1.1");
    EXPECT_LT(seconds, CpuBound(1.5)) << "seconds of CPU for 100 downloads, each over a connection of its own";
    TEnvironment::Remove("SSL_CERT_FILE");
}

TEST(HttpGet, ParallelBranchesShareTheRootsWhileTheBundleIsRenewed)
{
    const TNginx nginx;
    const TScratchFolder trust;
    const QString bundle = trust / "roots.pem";
    // Whole at every moment, as a package manager replaces it: a connection never reads half a bundle.
    const auto renew = [&] {
        const std::string fresh = (trust / "roots.new").toStdString();
        std::filesystem::copy_file(nginx.Certificate.File().toStdString(), fresh,
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::rename(fresh, bundle.toStdString());
    };
    renew();
    TEnvironment::Set("SSL_CERT_FILE", bundle);
    TNodes branches;
    for (int i = 0; i < 6; ++i) {
        const TNode get = Get(nginx.Port.Url("https") + "/",
                              {{"DownloadTo", "dSaveToJQVariable"}, {"DownloadToVar", "Body" + QString::number(i)}});
        branches.push_back(Action("action.group", {}, TNodes(10, get)));
    }
    TNodes parts;
    for (int i = 0; i < 6; ++i)
        parts.push_back(Variable("Body" + QString::number(i)));
    parts.push_back(Action("action.group.parallel", {}, branches));
    TTestRun run(parts);
    // Each renewal makes the next connection read a new store while others still hold the old one.
    run.Start();
    for (int done = 5; done <= 30; done += 5) {
        run.Await([&] { return run.Lines().filter("URL : ").size() >= done; });
        renew();
    }
    run.Finish();
    EXPECT_THAT(run, Succeeds());
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(run["Body" + QString::number(i)], "TLSv1.2 HTTP/1.1");
    TEnvironment::Remove("SSL_CERT_FILE");
}

TEST(HttpGet, TrustsAChainToAnIntermediateRootWithoutLettingOtherConnectionsDoSo)
{
    // A root, an intermediate below it and a server below that; only the intermediate is in the bundle.
    const TScratchFolder folder;
    In(folder, "subject() { openssl req -newkey rsa:2048 -nodes -keyout $1.key -out $1.csr -subj /CN=$2 2>/dev/null; }"
               " && openssl req -x509 -newkey rsa:2048 -nodes -keyout root.key -out root.pem -days 2 -subj /CN=Root"
               " -addext basicConstraints=critical,CA:TRUE 2>/dev/null"
               " && subject middle Middle && echo basicConstraints=critical,CA:TRUE > ca.ext"
               " && openssl x509 -req -in middle.csr -CA root.pem -CAkey root.key -CAcreateserial -out middle.pem"
               " -days 2 -extfile ca.ext 2>/dev/null"
               " && subject leaf 127.0.0.1 && echo subjectAltName=IP:127.0.0.1 > leaf.ext"
               " && openssl x509 -req -in leaf.csr -CA middle.pem -CAkey middle.key -CAcreateserial -out leaf.pem"
               " -days 2 -extfile leaf.ext 2>/dev/null");
    const TPort port;
    const TServer server("openssl s_server -quiet -www -accept 127.0.0.1:" + port.Text() + " -cert " +
                             ShellWord(folder / "leaf.pem") + " -cert_chain " + ShellWord(folder / "middle.pem") +
                             " -key " + ShellWord(folder / "leaf.key"),
                         port);
    TEnvironment::Set("SSL_CERT_FILE", folder / "middle.pem");
    EXPECT_THAT(RunActions(Get(port.Url("https") + "/")), Succeeds());
    // The same roots serve every TLS connection of the process, and the others never trusted a partial chain.
    using namespace std::chrono_literals;
    TNetStream stream;
    stream.Connect("127.0.0.1", port.Number(), 5s);
    TTlsOptions options;
    options.HostName = "127.0.0.1";
    EXPECT_THROW(stream.StartTls(options, 5s), ENetError);
    TEnvironment::Remove("SSL_CERT_FILE");
}

TEST(UrlText, EncodesOnceHidesPasswordsAndKeepsNamesInsideTheFolder)
{
    EXPECT_EQ(EncodeUrl("http://h/a b%41%zz?q=ü#frag ment"), "http://h/a%20b%41%25zz?q=%C3%BC#frag ment");
    EXPECT_EQ(HideUrlPasswords("URL : https://ann:p@ss@h/x and ftp://bob@h"),
              "URL : https://ann:****@ss@h/x and ftp://bob@h");
    for (const auto& [url, name] :
         std::initializer_list<std::pair<QString, QString>>{{"http://h/d/..%2F..%2Fx", "x"},
                                                            {"http://h/a%5Cb%5Cc.txt", "c.txt"},
                                                            {"http://h/d/..", ""},
                                                            {"http://h/d/.", ""},
                                                            {"http://h/d/", ""},
                                                            {"http://h/d/a%2F", ""},
                                                            {"http://h/nul%00", ""},
                                                            {"http://h/ok%20name.txt?q=/x", "ok name.txt"}})
        EXPECT_EQ(UrlFileName(url), name) << url;
    EXPECT_EQ(UrlResource("http://h:1"), "/");
    EXPECT_EQ(UrlResource("http://h?x#y"), "/?x");
    EXPECT_EQ(UrlDocument("http://h/dir/f%20g.zip?x=1"), "f g.zip");
}

} // namespace
} // namespace Quillax::Test
