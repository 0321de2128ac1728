#include "Platform/Files/FileStatus.h"
#include "Platform/Files/Stream.h"
#include "Platform/System/Environment.h"
#include "Platform/Threads/CancellationToken.h"
#include "http/Servers.h"
#include "yaml/Yaml.h"

#include <filesystem>
#include <fstream>
#include <future>
#include <sys/resource.h>

namespace Quillax::Test {
namespace {

const QString LoginFailure = "12015 : Login failure.";

/// One value of httpbin's answer.
QString Field(const TRef<IHttpResponse>& response, const QStringList& path)
{
    auto value = TYAML::LoadFromString(response->GetResponse()).Root;
    for (const QString& key : path)
        value = value->GetValue(key);
    return value->AsString();
}

QString RedirectTo(const QString& location, int status = 302)
{
    return "/redirect?status=" + QString::number(status) + "&to=" + UrlEncode(location);
}

/// The request's own parameters would go into the body of a POST.
TRef<IHttpRequest> RequestWithQuery(const IHttpClient& client, const QString& target)
{
    auto request = client.CreateRequest("/");
    request->SetResource(target.mid(1));
    return request;
}

long PeakKibibytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

TEST(HttpClient, SendsTheFiveVerbsWithQueryFormAndFiles)
{
    const THttpbin httpbin;
    const auto client = httpbin.Client();
    const QString value = "x&y é/+";
    const auto request = [&](const QString& resource) {
        return RefTo(&client->CreateRequest(resource)->WithParameter("a", value));
    };
    EXPECT_EQ(Field(client->Get(*request("get")), {"args", "a"}), value);
    EXPECT_EQ(Field(client->Post(*request("post")), {"form", "a"}), value);
    EXPECT_EQ(Field(client->Put(*request("put")), {"form", "a"}), value);
    EXPECT_EQ(Field(client->Delete(*request("delete")), {"form", "a"}), value);
    EXPECT_EQ(Field(client->Patch(request("patch")->WithBody("wins")), {"data"}), "wins");
    EXPECT_EQ(Get(*client, "status/503")->GetErrorMessage(), "Service Unavailable");

    std::string bytes;
    for (int i = 0; i < 300000; ++i)
        bytes += char(i * 7);
    const TScratchFolder folder{{"a=b.png", bytes}, {"note.txt", "text"}};
    const auto upload =
        client->Post(request("post")->WithFile(folder / "a=b.png", "f,g").WithFile(folder / "note.txt"));
    EXPECT_TRUE(Field(upload, {"files", "f,g"}) ==
                "data:image/png;base64," + QByteArray::fromStdString(bytes).toBase64());
    EXPECT_EQ(Field(upload, {"files", "note.txt"}), "text");
    EXPECT_EQ(Field(upload, {"form", "a"}), value);
}

TEST(HttpClient, SendsOnlyWhatItWasGivenOverOneConnection)
{
    const TRawServer server;
    const auto client = server.Client();
    const QString common =
        " HTTP/1.1\r\nHost: 127.0.0.1:" + server.Port.Text() + "\r\nUser-Agent: Quillax.HttpClient\r\n";
    const auto first = Get(*client, "/a/../é b\r\n%2F%zz");
    EXPECT_EQ(first->GetResponse(), "GET /a/../%C3%A9%20b%0D%0A%2F%25zz" + common + "\r\n");

    client->UserAgent = "too late";
    const auto request = client->CreateRequest("/");
    EXPECT_EQ(client->Delete(*request)->GetResponse(), "DELETE /" + common + "\r\n");
    EXPECT_EQ(client->Put(*request)->GetResponse(), "PUT /" + common + "Content-Length: 0\r\n\r\n");
    const QString large(2000000, 'x');
    const auto last = client->Post(request->WithBody(large));
    EXPECT_EQ(last->GetResponse().replace(large, "…"), "POST /" + common + "Content-Length: 2000000\r\n\r\n…");
    EXPECT_EQ(last->Headers.Value("client-port"), first->Headers.Value("client-port"));

    request->WithBody("x");
    EXPECT_THAT(client->Post(request->WithContentType("a/b"))->GetResponse(), HasText("Type: a/b; charset=utf-8\r\n"));
    EXPECT_THAT(client->Post(request->WithContentType("a/b", "own"))->GetResponse(), HasText("a/b; charset=own\r\n"));
    for (const QString& bad : {u"a\rb"_s, u"a\nForged: 1"_s, u"a\0b"_s}) {
        EXPECT_EQ(FailureOf(*client, client->CreateRequest("/")->WithHeader("X", bad)), "12153 : Invalid header");
        EXPECT_EQ(FailureOf(*client, client->CreateRequest("/")->WithHeader(bad, "1")), "12153 : Invalid header");
    }
}

TEST(HttpClient, LogsInOnlyWhenChallenged)
{
    const THttpbin httpbin;
    const auto client = httpbin.Client();
    const QString guarded = "basic-auth/ann/p%2541";
    client->UserName = "ann";
    client->Password = "p%41";
    EXPECT_EQ(FailureOf(*client, guarded), "(status 401)");
    client->AuthType = THttpAuthType::NegotiateOrNtlm;
    EXPECT_EQ(FailureOf(*client, guarded), LoginFailure);
    client->AuthType = THttpAuthType::Basic;
    EXPECT_EQ(Field(Get(*client, guarded), {"user"}), "ann");
    EXPECT_THAT(Get(*client, "headers")->GetResponse(), testing::Not(HasText("Authorization")));
    EXPECT_EQ(FailureOf(*client, "basic-auth/ann/other"), LoginFailure);
    client->UserName.clear();
    EXPECT_EQ(FailureOf(*client, guarded), LoginFailure);
}

TEST(HttpClient, AnswersAChallengeWithTheBodyAgainAndWithNtlmWhenItHasNoTicket)
{
    const TRawServer server;
    const auto client = server.Client();
    client->UserName = client->ProxyUserName = "ann";
    client->Password = client->ProxyPassword = "p%41";
    client->AuthType = THttpAuthType::Basic;
    const QString echo =
        client->Put(RequestWithQuery(*client, "/challenge?with=Basic")->WithBody("data"))->GetResponse();
    EXPECT_THAT(echo, HasText("Authorization: Basic YW5uOnAlNDE=\r\n"));
    EXPECT_TRUE(echo.startsWith("PUT") && echo.endsWith("\r\n\r\ndata")) << echo;

    client->AuthType = THttpAuthType::NegotiateOrNtlm;
    EXPECT_THAT(Get(*client, "/challenge?with=Negotiate,NTLM,Basic")->GetResponse(), HasText("Authorization: NTLM "));

    client->ProxyUrl = server.Port.Url();
    EXPECT_THAT(Get(*client, "/proxy-challenge?with=Negotiate,Basic")->GetResponse(),
                HasText("Proxy-Authorization: Basic YW5uOnAlNDE=\r\n"));
}

TEST(HttpClient, FollowsTenRedirectsAndKeepsCredentialsFromOtherServers)
{
    const TRawServer server;
    const TRawServer other;
    const auto client = server.Client();
    const auto post = [&](const QString& location, int status) {
        const auto request = RequestWithQuery(*client, RedirectTo(location, status));
        request->WithHeader("Authorization", "secret").WithHeader("X-Vault-Token", "secret").WithAccept("a/b");
        return client->Post(request->WithContentType("c/d").WithBody("data"))->GetResponse();
    };
    for (const int status : {301, 302, 303}) {
        const QString echo = post("/next", status);
        EXPECT_TRUE(echo.startsWith("GET /next ") && !echo.contains("Content-") && echo.count("secret") == 2) << echo;
    }
    for (const int status : {307, 308}) {
        const QString echo = post(other.Port.Url(), status);
        EXPECT_TRUE(echo.startsWith("POST / ") && echo.contains("a/b") && echo.endsWith("data")) << echo;
        EXPECT_EQ(echo.count("secret"), 0);
    }
    client->AuthType = THttpAuthType::Basic;
    client->UserName = "ann";
    EXPECT_EQ(FailureOf(*client, RedirectTo("/challenge?with=Basic")), "(status 200)");
    EXPECT_EQ(FailureOf(*client, RedirectTo(other.Port.Url() + "/challenge?with=Basic")), LoginFailure);

    QString chain = "/";
    for (int i = 0; i < 10; ++i)
        chain = RedirectTo(chain);
    EXPECT_FALSE(Get(*client, chain)->Headers.ContainsName("Location"));
    EXPECT_EQ(FailureOf(*client, RedirectTo(chain)), "12156 : Redirect failed.");
    EXPECT_EQ(client->Get(client->CreateRequest(chain)->WillNotFollowRedirects())->GetResponse(), "moved");
}

TEST(HttpClient, ChecksCertificates)
{
    const TNginx nginx;
    const auto client = nginx.Client("HTTPS");
    EXPECT_THAT(FailureOf(*client), HasText("12175 : "));
    client->AllowSelfSignedCertificates = true;
    EXPECT_TRUE(Get(*client)->IsSuccess());
    client->AllowSelfSignedCertificates = false;
    EXPECT_THAT(FailureOf(*client), HasText("12175 : "));

    TEnvironment::Set("SSL_CERT_FILE", nginx.Certificate.File());
    EXPECT_TRUE(Get(*client)->IsSuccess());
    EXPECT_THAT(FailureOf(*THttpClientFactory::CreateClient("https://localhost:" + nginx.Port.Text())),
                HasText("12175 : "));
    client->EnableCertificateRevocationCheck = true;
    EXPECT_THAT(FailureOf(*client), HasText("12057 : "));
    TEnvironment::Remove("SSL_CERT_FILE");
}

TEST(HttpClient, UsesNewerProtocolsAndDowngradesOnlyWhenAsked)
{
    const TNginx nginx;
    const auto client = nginx.Client("https");
    client->AllowSelfSignedCertificates = true;
    EXPECT_EQ(Get(*client)->GetResponse(), "TLSv1.2 HTTP/1.1");
    client->UseHttp2 = true;
    EXPECT_EQ(Get(*client)->GetResponse(), "TLSv1.2 HTTP/2.0");
    client->EnableTLS1_3 = true;
    EXPECT_EQ(Get(*client, "/go?to=x")->GetResponse(), "TLSv1.3 HTTP/2.0");

    const TRawServer plain;
    const auto downgrade = RequestWithQuery(*client, "/go?to=" + plain.Port.Url());
    const auto refused = client->Get(*downgrade);
    EXPECT_EQ(refused->StatusCode, 302);
    EXPECT_EQ(refused->Headers.Value("Location"), plain.Port.Url());
    downgrade->AllowHttpDowngrade = true;
    EXPECT_EQ(client->Get(*downgrade)->StatusCode, 200);

    const TNginx newest("TLSv1.3");
    EXPECT_EQ(FailureOf(*newest.Client("https")), "12157 : An error occurred with a secure channel.");
}

TEST(HttpClient, GoesThroughAnAuthenticatingProxyUnlessBypassed)
{
    const TTinyproxy proxy;
    const TRawServer server;
    const TNginx nginx;
    const auto plain = server.Client();
    const auto secure = nginx.Client("https");
    secure->AllowSelfSignedCertificates = true;
    for (const auto& client : {plain, secure}) {
        client->ProxyUrl = "127.0.0.1:" + proxy.Port.Text();
        EXPECT_EQ(FailureOf(*client), LoginFailure);
        client->ProxyBypass = "other;127.0.*";
        EXPECT_EQ(FailureOf(*client), "(status 200)");
        client->ProxyBypass = "other";
        client->ProxyUserName = "ann";
        client->ProxyPassword = "wrong";
    }
    EXPECT_EQ(FailureOf(*secure), LoginFailure);
    plain->ProxyPassword = secure->ProxyPassword = "secret";
    const QString echo = plain->Post(plain->CreateRequest("/")->WithBody("data"))->GetResponse();
    EXPECT_TRUE(echo.contains("tinyproxy") && echo.contains("no-cache") && echo.endsWith("data")) << echo;
    EXPECT_EQ(Get(*secure)->GetResponse(), "TLSv1.2 HTTP/1.1");

    TEnvironment::Set("http_proxy", "http://ann:secret@127.0.0.1:" + proxy.Port.Text());
    EXPECT_THAT(Get(*server.Client())->GetResponse(), HasText("tinyproxy"));
    TEnvironment::Remove("http_proxy");
}

TEST(HttpClient, GivesEachFailureItsCodeAndWorksAfterwards)
{
    const TPort closed;
    for (const auto& [url, failure] : std::initializer_list<std::pair<QString, QString>>{
             {closed.Url(), "12029 : Cannot connect."},
             {"http://" + QString(64, u'x'), "12007 : Name not resolved."}, // Too long to ask a name server about.
             {"ftp://127.0.0.1", "12006 Error parsing Uri: Unrecognized scheme."},
             {"http://127.0.0.1:99999", "12005 Error parsing Uri: Invalid url."}})
        EXPECT_EQ(FailureOf(*THttpClientFactory::CreateClient(url)), failure);

    const TRawServer server;
    const auto client = server.Client();
    const auto reply = [&](const QString& text) { return FailureOf(*client, "/reply?with=" + UrlEncode(text)); };
    for (const QString text : {"", "nonsense\r\n\r\n", "HTTP/1.1 200 OK\r\nCut: sh"})
        EXPECT_EQ(reply(text), "12152 : Invalid server response.") << text;
    EXPECT_EQ(reply("HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nshort"),
              "12030 The connection closed after 5 of 9 bytes of the answer's body");
    EXPECT_EQ(reply("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nab"),
              "12030 The connection closed after 2 bytes of the answer's body");
    EXPECT_EQ(reply("HTTP/1.1 200 OK\r\nContent-Length: 10\r\nContent-Length: 8000\r\n\r\n" + QString(8000, u'x')),
              "12152 The server sent two different lengths");
    EXPECT_EQ(reply("HTTP/1.1 200 OK\r\nContent-Length: 3\r\nContent-Length: 3, 3\r\n\r\nabc"), "(status 200)");
    for (const QString shape : {"bytes=10000000&lines=1", "bytes=10&lines=40000"})
        EXPECT_EQ(FailureOf(*client, "/long-head?" + shape),
                  "12182 : The size of headers received exceeds the limit for the request handle")
            << shape;
    EXPECT_EQ(reply("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 204 None\r\n\r\n"), "(status 204)");

    client->MaxResponseSize = 1 << 20;
    EXPECT_EQ(FailureOf(*client, "/large?mebibytes=1000000"), "122 The answer is larger than 1 MiB");
    EXPECT_EQ(Get(*client, "/large?mebibytes=1")->GetContentLength(), 1 << 20);

    const auto hang = client->CreateRequest("/hang");
    hang->ResponseTimeout = -1;
    EXPECT_EQ(FailureOf(*client, *hang), "87 Timeout values must be non-negative");
    hang->ResponseTimeout = 50;
    EXPECT_EQ(FailureOf(*client, *hang), "12002 Timed out: Timeout.");
    hang->ResponseTimeout = 0;
    hang->SendTimeout = 50;
    hang->WithBody(std::make_shared<TMemoryStream>(QByteArray(32 << 20, 'x'))).HttpMethod = THttpMethod::PUT;
    EXPECT_EQ(FailureOf(*client, *hang), "12002 : Timeout.");
    EXPECT_TRUE(Get(*client)->IsSuccess());

    // The server waits for a request line, so the handshake never ends.
    client->GetUri()->Scheme = "https";
    client->ConnectionTimeout = 50;
    EXPECT_EQ(FailureOf(*client), "12002 : Timeout.");
}

TEST(HttpClient, TakesOneRequestAtATimeAndStopsWhenCancelled)
{
    const TRawServer server;
    const auto client = server.Client();
    client->ResponseTimeout = 0;
    const auto token = Create<TCancellationToken>();
    auto hanging = std::async(std::launch::async,
                              [&] { return FailureOf(*client, *client->CreateRequest("/hang"), token.get()); });
    Get(*server.Client(), "/await-hang");
    EXPECT_EQ(RaisedBy([&] { Get(*client); }), "A request is in progress.. winhttp is not reentrant!");
    token->Cancel();
    EXPECT_EQ(hanging.get(), "12017 Request cancelled");

    const TScratchFolder folder{{"target", "old"}};
    EXPECT_EQ(FailureOf(*client, client->CreateRequest("/")->WillSaveAsFile(folder / "target"), token.get()),
              "12017 Request cancelled");
    EXPECT_EQ(folder.Read("target"), "");
    EXPECT_TRUE(Get(*client)->IsSuccess());
}

TEST(HttpClient, DownloadsToAFileWithoutHoldingIt)
{
    const TRawServer server;
    const TScratchFolder folder;
    const auto client = server.Client();
    const auto download = [&](int mebibytes) {
        const QString resource = RedirectTo("/large?mebibytes=" + QString::number(mebibytes));
        return client->Get(client->CreateRequest(resource)->WillSaveAsFile(folder / "new/file"));
    };
    download(1)->SaveTo(folder.Path(), "copy");
    EXPECT_EQ(StatusOf(folder / "copy").Size, 1 << 20);

    const long before = PeakKibibytes();
    EXPECT_EQ(download(256)->GetResponseStream(), nullptr);
    EXPECT_LT(PeakKibibytes() - before, 32 << 10);
    EXPECT_EQ(StatusOf(folder / "new/file").Size, 256 << 20);
}

/// The write calls of the whole process so far.
long WriteCalls()
{
    std::ifstream io("/proc/self/io");
    for (std::string line; std::getline(io, line);)
        if (line.starts_with("syscw:"))
            return std::stol(line.substr(6));
    return 0;
}

TEST(HttpClient, WritesABodysFileInThePiecesThatItReadsFromTheSocket)
{
    const TRawServer server;
    const TScratchFolder folder;
    const auto client = server.Client();
    const long before = WriteCalls();
    client->Get(client->CreateRequest("/large?mebibytes=16")->WillSaveAsFile(folder / "file"));
    EXPECT_LE(WriteCalls() - before, (16 << 20) / (128 << 10) + 32);
    EXPECT_EQ(StatusOf(folder / "file").Size, 16 << 20);
}

TEST(HttpClient, DropsABodyThatIsOnlyChecked)
{
    const TRawServer server;
    const TScratchFolder folder;
    const auto client = server.Client();
    client->MaxResponseSize = 1 << 20; // Bounds what is kept, and nothing is.
    auto request = client->CreateRequest("/large?mebibytes=2");
    request->WillSaveAsFile(folder / "file").DiscardBody = true;
    const auto response = client->Get(*request);
    EXPECT_TRUE(response->IsSuccess());
    EXPECT_EQ(response->GetResponseStream(), nullptr);
    EXPECT_FALSE(FileExists(TPath(folder / "file")));
}

} // namespace Quillax::Test

namespace Quillax::Test {

TEST(HttpClient, OffersExactlyTheTlsVersionsOfItsSet)
{
    const TNginx old("TLSv1 TLSv1.1");
    const auto client = old.Client("https");
    client->AllowSelfSignedCertificates = true;
    const QString refused = "12157 : An error occurred with a secure channel.";
    for (const auto& [versions, answer] : std::initializer_list<std::pair<TTlsVersions, QString>>{
             {{TTlsVersion::Tls10}, "TLSv1 HTTP/1.1"},
             {{TTlsVersion::Tls10, TTlsVersion::Tls11, TTlsVersion::Tls12}, "TLSv1.1 HTTP/1.1"},
             {{TTlsVersion::Tls10, TTlsVersion::Tls12}, "TLSv1 HTTP/1.1"}, // 1.1 lies in the gap
             {{}, refused},                                                // an empty set offers 1.2 alone
             {{TTlsVersion::Tls12, TTlsVersion::Tls13}, refused}}) {
        client->TlsVersions = versions;
        const QString outcome = answer == refused ? FailureOf(*client) : Get(*client)->GetResponse();
        EXPECT_EQ(outcome, answer);
    }
    const TNginx middle("TLSv1.1");
    const auto gap = middle.Client("https");
    gap->AllowSelfSignedCertificates = true;
    gap->TlsVersions = TTlsVersions{TTlsVersion::Tls10, TTlsVersion::Tls12};
    EXPECT_EQ(FailureOf(*gap), refused);
}

TEST(HttpClient, AsksForHeadersAloneAndReportsEveryRedirect)
{
    const THttpbin httpbin;
    const auto client = httpbin.Client();
    const auto head = client->CreateRequest("/response-headers");
    head->WithParameter("Content-Disposition", "attachment; filename=\"a b.txt\"");
    QStringList redirects;
    head->Observer.Redirected = [&](const QString& url) { redirects << url; };
    const auto answer = client->Head(*head);
    EXPECT_EQ(answer->StatusCode, 200);
    EXPECT_EQ(answer->GetFileName(), "a b.txt");
    EXPECT_EQ(answer->GetContentLength(), 0);

    const TRawServer server;
    const auto raw = server.Client();
    const auto followed = raw->CreateRequest(RedirectTo(RedirectTo("/end", 303), 301));
    followed->Observer.Redirected = head->Observer.Redirected;
    QStringList status;
    followed->Observer.Status = [&](const QString& text) { status << text; };
    raw->AuthType = THttpAuthType::Basic;
    raw->UserName = "ann";
    raw->Password = "secret";
    EXPECT_TRUE(raw->Head(*followed)->IsSuccess());
    ASSERT_EQ(redirects.size(), 2);
    EXPECT_EQ(redirects[1], server.Port.Url() + "/end");
    EXPECT_THAT(status.join('\n'), HasText("Connected to"));
    EXPECT_FALSE(status.join('\n').contains("secret") || status.join('\n').contains("Authorization"));

    redirects.clear();
    followed->WillNotFollowRedirects();
    EXPECT_EQ(raw->Get(*followed)->StatusCode, 301);
    EXPECT_EQ(redirects, QStringList{server.Port.Url() + RedirectTo("/end", 303)});
}

TEST(HttpClient, ReplacesAFileOnlyWithAWholeBodyOfASuccess)
{
    const TRawServer server;
    const TScratchFolder folder{{"target", "old"}};
    const auto client = server.Client();
    const auto save = [&](const QString& reply, bool mayReplace = true) {
        const auto request = client->CreateRequest("/reply?with=" + UrlEncode(reply));
        request->WillSaveAsFile(folder / "target");
        request->Saving = {.WhenComplete = true, .MayReplace = mayReplace};
        return FailureOf(*client, *request);
    };
    EXPECT_EQ(save("HTTP/1.1 404 X\r\nContent-Length: 3\r\n\r\nnop"), "(status 404)");
    EXPECT_EQ(save("HTTP/1.1 400 X\r\nContent-Length: 3\r\n\r\nnop"), "(status 400)");
    EXPECT_EQ(save("HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nshort"),
              "12030 The connection closed after 5 of 9 bytes of the answer's body");
    EXPECT_EQ(save("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nshort\r\n"),
              "12030 The connection closed after 5 bytes of the answer's body");
    EXPECT_EQ(folder.Read("target"), "old");
    EXPECT_THAT(RaisedBy([&] { save("HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nnew", false); }), HasText("target"));
    EXPECT_EQ(folder.Read("target"), "old");
    EXPECT_EQ(save("HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nnew"), "(status 200)");
    EXPECT_EQ(folder.Read("target"), "new");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path().toStdString()), {}), 1);
}

} // namespace Quillax::Test
