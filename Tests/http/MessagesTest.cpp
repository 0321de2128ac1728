// What needs no server: URIs, tokens, requests, responses, and where a request will go.

#include "Platform/Files/Stream.h"
#include "Platform/System/Environment.h"
#include "Platform/Text/LibraryErrors.h"
#include "Support/Test.h"
#include "http/CancellationTokenSource.h"
#include "http/HttpClient.h"
#include "http/MediaTypes.h"
#include "http/MultipartFormData.h"
#include "http/Proxy.h"

namespace Quillax::Test {
namespace {

using TCases = std::initializer_list<std::pair<QString, QString>>;

THttpOrigin Origin(const QString& url)
{
    return THttpOrigin::Of(*TUriFactory::Parse(url));
}

TRef<IHttpResponse> Download(const QString& disposition)
{
    auto response = Create<THttpResponse>(200);
    response->SetHeaders("Content-Disposition: " + disposition);
    response->WriteBuffer("body");
    response->FinalizeContent();
    return response;
}

} // namespace

TEST(Uri, IsReadIntoItsParts)
{
    for (const auto& [text, parts] : TCases{
             {"https://u:p@Srv1:8443/a/b?x=1&y=2#frag", "https|u|p|Srv1|8443|a/b|x=1&y=2|frag"},
             {"http://u:p:q@h", "http|u:p:q||h|80|||"},
             {"HTTP://h/x", "HTTP|||h|-1|x||"},
             {"http://[::1]:8080/x", "http|||[::1]|8080|x||"},
             {"http://h?x=1#a?b", "http|||h|80||x=1|a?b"},
             {"mailto:someone?x", "mailto||||-1|someone?x||"},
             {"C:\\temp\\a.txt", "file||||-1|C:/temp/a.txt||"},
             {"\\\\srv\\share\\a.txt", "file|||srv|-1|share/a.txt||"},
         }) {
        const auto uri = TUriFactory::Parse(text);
        const QStringList found{
            uri->Scheme, uri->Username,         uri->Password, uri->Host, QString::number(uri->Port),
            uri->Path,   uri->GetQueryString(), uri->Fragment};
        EXPECT_EQ(found.join('|'), parts);
    }
    EXPECT_EQ(SplitQueryString("a=b=c&&sig=abc==&x=&y&"),
              (TQueryParams{{"a", "b=c"}, {"sig", "abc=="}, {"x", ""}, {"y", ""}}));
    EXPECT_EQ(Split("a&&b&", u"&"), (QStringList{"a", "", "b&"}));
    EXPECT_EQ(Split("a&&b&c", u"&", TStringSplitOptions::ExcludeEmpty, 2), (QStringList{"a", "b"}));
}

TEST(Uri, IsPrintedBack)
{
    for (const QString text : {"https://u:p@Srv1:8443/a/b?x=%2F&y=2#frag", "ftp://h:2121/f", "mailto:a", "http://h"})
        EXPECT_EQ(TUriFactory::Parse(text)->ToString(), text);
    for (const auto& [text, base] :
         TCases{{"HTTPS://u@h:8200/x", "HTTPS://h:8200"}, {"HTTP://h:80/x", "HTTP://h"}, {"https://h", "https://h"}})
        EXPECT_EQ(TUriFactory::Parse(text)->GetBaseUriString(), base);
    for (const auto& [text, path] :
         TCases{{"C:\\t\\a", "C:\\t\\a"}, {"\\\\srv\\s\\a", "\\\\srv\\s\\a"}, {"file:///tmp/a", "/tmp/a"}})
        EXPECT_EQ(TUriFactory::Parse(text)->GetLocalPath(), path);

    const auto uri = TUriFactory::Parse("http://u@h/old?a=1");
    uri->SetBaseUriString(" https://other:1/ignored ");
    EXPECT_EQ(uri->ToString(), "https://u@other:1/old?a=1");
    uri->SetPathAndQuery("new?b=2#f");
    EXPECT_EQ(RaisedBy<EArgumentOutOfRangeException>([&] { uri->SetBaseUriString(""); }),
              "Invalid baseuri : Empty uri string");
    EXPECT_EQ(uri->ToString(), "https://u@other:1/new?b=2#f");
}

TEST(Uri, SaysWhatIsWrongWithIt)
{
    for (const auto& [text, message] : TCases{
             {"1http://x", "Uri must start with alpha character [a..z,A..Z]"},
             {"ht tp://x", "Non scheme characters found in scheme."},
             {"hello", "Invalid Uri : hello"},
             {"http://[::1/x", "Missing closing ] for ipv6 address"},
             {"http://host:/x", "Invalid url, found : but no port"},
             {"http://@/x", "No host segment found"},
         }) {
        EXPECT_EQ(TUriFactory::TryParse(text), nullptr);
        EXPECT_EQ(RaisedBy<EArgumentOutOfRangeException>([&] { THttpClientFactory::CreateClient(text); }),
                  "Invalid Uri : " + message);
    }
}

TEST(CancellationTokenSource, ControlsATokenOfTheRegisteredClass)
{
    using TFactory = TCancellationTokenSourceFactory;
    struct TFixedToken : TObject, ICancellationToken {
        const TEvent& GetHandle() const override { return Event; }
        TEvent Event;
    };
    const auto source = TFactory::Create();
    source->Cancel();
    EXPECT_TRUE(source->Token()->WaitFor());
    source->Reset();
    EXPECT_FALSE(source->Token()->IsCancelled());

    const QString lacks = "Registered Token class does not implement required interface ";
    TFactory::RegisterTokenClass(TokenClass<TObject>);
    EXPECT_EQ(RaisedBy(TFactory::Create), lacks + "ICancellationToken");
    TFactory::RegisterTokenClass(TokenClass<TFixedToken>);
    EXPECT_EQ(RaisedBy(TFactory::Create), lacks + "ICancellationTokenManage");
    TFactory::RegisterTokenClass(TokenClass<TCancellationToken>);
}

TEST(Request, JoinsItsResourceToTheClientsServer)
{
    const auto client = THttpClientFactory::CreateClient("https://host:8200/base?k=v");
    for (const auto& [resource, target] : TCases{
             {"api/items", "/api/items"},
             {"/api/items", "/api/items"},
             {"", "/base?k=v"},
             {"?r=https://a.b/", "/base?r=https%3A%2F%2Fa.b%2F"},
             {"x?a=%2F%FF&b=1+2&c=%2B&d=100%&empty=", "/x?a=%2F%FF&b=1+2&c=%2B&d=100%25"},
         })
        EXPECT_EQ(client->CreateRequest(resource)->GetTarget(), target);

    const auto request = client->CreateRequest("/{ID}/{id}");
    request->AddUrlSegement("id", "7")
        .WithParameter("gone", "1")
        .WithParameter("p", "a b&c/é~")
        .WithParameter("GONE", "");
    EXPECT_EQ(request->GetTarget(), "/7/7?p=a+b%26c%2F%C3%A9~");
    request->HttpMethod = THttpMethod::PUT;
    EXPECT_EQ(request->GetTarget(), "/{ID}/{id}");
}

TEST(Request, BuildsItsBodyOnceAndNeverForAGet)
{
    const auto client = THttpClientFactory::CreateClient("http://h");
    const auto form = client->CreateRequest("x?a=1");
    EXPECT_EQ(form->WithParameter("b", "x y").GetBody(), nullptr);
    form->HttpMethod = THttpMethod::POST;
    EXPECT_EQ(form->GetBody()->ReadToEnd(), "a=1&b=x+y");
    EXPECT_EQ(form->WithParameter("late", "1").GetBody()->ReadToEnd(), "a=1&b=x+y");

    const auto forced = client->CreateRequest("x?a=1");
    forced->ForceFormData().HttpMethod = THttpMethod::POST;
    EXPECT_THAT(QString(forced->GetBody()->ReadToEnd()), HasText("name=\"a\"\r\n\r\n1\r\n"));
    EXPECT_EQ(RaisedBy([&] { client->Post(client->CreateRequest("x")->WithFile("/no/file")); }),
              "File not found: /no/file");
}

TEST(Multipart, LaysOutItsPartsAndLetsNoNameForgeOne)
{
    const auto form = TMultipartFormDataFactory::Create();
    TMemoryStream file("bytes");
    file.SetPosition(3);
    form->AddField("a\"\r\n", "1");
    form->AddStream("f", file, "Re\"port.PDF");
    EXPECT_EQ(RaisedBy([&] { form->AddStream("f", file, "a", "x\r\nForged: 1"); }), ": Invalid header");
    EXPECT_EQ(form->GetBoundary().size(), 54);
    EXPECT_NE(form->GetBoundary(), TMultipartFormDataFactory::Create()->GetBoundary());
    EXPECT_EQ(QString(form->Generate()->ReadToEnd()).replace(form->GetBoundary(), "#"),
              "--#\r\nContent-Disposition: form-data; name=\"a%22%0D%0A\"\r\n\r\n1\r\n"
              "--#\r\nContent-Disposition: form-data; name=\"f\"; filename=\"Re%22port.PDF\"\r\n"
              "Content-Type: application/pdf\r\n\r\nbytes\r\n--#--\r\n");

    for (const auto& [name, type] : TCases{{"a.json", "application/json"},
                                           {"a.jpg", "image/jpeg"},
                                           {"a.log", "text/plain"},
                                           {"a.", "application/octet-stream"},
                                           {"json", "application/octet-stream"}})
        EXPECT_EQ(MediaTypeOf(name), type);
}

TEST(Response, ReadsItsHeaders)
{
    const auto response = Create<THttpResponse>(404);
    response->SetHeaders("HTTP/1.1 404 No: never\r\nContent-Type:  text/plain \r\nPostman-Token: a:b\r\n c\r\n\r\n");
    EXPECT_EQ(response->Headers.Lines(), (QStringList{"Content-Type=text/plain", "Postman-Token=a:b c"}));
    EXPECT_EQ(response->GetErrorMessage(), "Not Found");

    for (const auto& [header, name] : TCases{
             {"attachment; filename=report.txt", "report.txt"},
             {R"(attachment; x="filename=no"; FileName = "a \"b\"; c.txt" ; y=1)", "a \"b\"; c.txt"},
             {"attachment; filename*=UTF-8'en'%E2%82%AC+1; filename=EUR", "€+1"},
             {"attachment; filename=kept; filename*=unknown''x", "kept"},
             {"inline", ""},
         }) {
        EXPECT_EQ(Download(header)->GetFileName(), name);
        EXPECT_EQ(Download(header)->GetResponse(), name.isEmpty() ? "body" : "");
    }
}

TEST(Response, IsSavedInsideTheFolderWhateverTheServerSays)
{
    const TScratchFolder folder;
    for (const QString name : {"../a", "..\\b", "/tmp/c"})
        Download("attachment; filename=" + name)->SaveTo(folder / "in/here");
    for (const QString name : {"", "..", "x/.", "x/"}) {
        EXPECT_EQ(RaisedBy([&] { Download("attachment; filename=" + name)->SaveTo(folder.Path()); }),
                  "Filename parameter is empty and content-disposition header did not provide a filename");
    }
    Download("attachment; filename=theirs")->SaveTo(folder / "in", "ours");
    EXPECT_EQ(ShellOutput("cd " + ShellWord(folder.Path()) + " && grep -r body in | sort"),
              "in/here/a:body\nin/here/b:body\nin/here/c:body\nin/ours:body\n");
}

TEST(Location, IsResolvedAgainstTheRequest)
{
    const THttpLocation here{Origin("https://h"), "/a/b/c?q=/1"};
    for (const auto& [reference, url] : TCases{
             {"d", "https://h:443/a/b/d"},
             {"../../../d/.?x=/../#f", "https://h:443/d/?x=/../"},
             {"?y", "https://h:443/a/b/c?y"},
             {"/é f?u=http://x", "https://h:443/%C3%A9%20f?u=http://x"},
             {"//Other?s=%2F=&e", "https://other:443/?s=%2F=&e"},
             {"HTTP://u:p@[::1]:81", "http://[::1]:81/"},
         })
        EXPECT_EQ(here.Resolve(reference).Url(), url);
    for (const auto& [reference, message] : TCases{{"file:///etc/passwd", "Error parsing Uri: Unrecognized scheme."},
                                                   {"https://h@a@b/", "Error parsing Uri: Invalid url."},
                                                   {"https://[::1/", ": Redirect failed."}})
        EXPECT_EQ(RaisedBy([&] { here.Resolve(reference); }), message);
}

TEST(Proxy, IsChosenByHost)
{
    for (const auto& [url, proxy] : TCases{{"http://a.b", "p:1"},
                                           {"https://a.b", "p:2"},
                                           {"http://x.Corp.net", ""},
                                           {"http://corp.net", "p:1"},
                                           {"http://short", ""},
                                           {"http://c.d:81", ""},
                                           {"http://c.d", "p:1"}})
        EXPECT_EQ(ProxyFor(Origin(url), "http=p:1;https=p:2", "*.corp.NET; <local> c.d:81"), proxy) << url;

    TEnvironment::Set("http_proxy", "env");
    TEnvironment::Set("NO_PROXY", "corp.net, .lan,10.0.0.0/9,::1");
    for (const auto& [url, proxy] : TCases{{"http://notcorp.net", "env"},
                                           {"https://notcorp.net", ""},
                                           {"http://corp.net", ""},
                                           {"http://x.corp.net", ""},
                                           {"http://x.lan", ""},
                                           {"http://10.127.0.1", ""},
                                           {"http://10.128.0.1", "env"},
                                           {"http://[::1]", ""},
                                           {"http://169.254.169.254", ""},
                                           {"http://[fe80::1]", ""}})
        EXPECT_EQ(ProxyFor(Origin(url), "", ""), proxy) << url;
    TEnvironment::Remove("http_proxy");
    TEnvironment::Remove("NO_PROXY");
}

} // namespace Quillax::Test
