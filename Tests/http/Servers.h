/*
 * Runs real server programs for the HTTP tests and makes clients aimed at them. TWebServer has its
 * port from the start; the constructor of a server derived from it first writes the files its
 * program needs, if there are some, and then starts the process in Server. Client builds a client
 * for the URL of that same port. Get and FailureOf send requests through such a client and give
 * the test a response or a text to compare.
 */
#pragma once

#include "Support/Server.h"
#include "Support/Test.h"
#include "http/HttpClient.h"

namespace Quillax::Test {

struct TWebServer {
    TPort Port;
    // Empty until the derived constructor has its command line, which needs Port to exist already.
    std::optional<TServer> Server;

    TRef<IHttpClient> Client(const QString& scheme = "http") const
    {
        return THttpClientFactory::CreateClient(Port.Url(scheme));
    }
};

struct THttpbin : TWebServer {
    THttpbin() { Server.emplace("/usr/bin/python3 -B -m httpbin.core --host 127.0.0.1 --port " + Port.Text(), Port); }
};

/// See raw_server.py.
struct TRawServer : TWebServer {
    TRawServer()
    {
        Server.emplace("/usr/bin/python3 " + ShellWord(SourcePath("Tests/http/raw_server.py")) + " " + Port.Text(),
                       Port);
    }
};

/// Speaks TLS and answers with the protocols in use; "/go?to=URL" redirects.
struct TNginx : TWebServer {
    explicit TNginx(const QString& protocols = "TLSv1.2 TLSv1.3")
    {
        // One arg call fills in the four marks in a single pass, so a percent sign inside a path
        // is left alone. The pid file and the temp paths are relative and so land in the folder
        // given with -p. SECLEVEL=0 lets OpenSSL agree to protocols older than TLS 1.2 when a test
        // asks for them.
        const QString configuration = R"(
            daemon off; master_process off; pid nginx.pid; error_log stderr;
            events {}
            http {
                access_log off;
                client_body_temp_path t; proxy_temp_path t; fastcgi_temp_path t; uwsgi_temp_path t; scgi_temp_path t;
                server {
                    listen 127.0.0.1:%1 ssl http2;
                    ssl_protocols %2; ssl_certificate "%3"; ssl_certificate_key "%4";
                    ssl_ciphers "DEFAULT:@SECLEVEL=0";
                    location / { return 200 "$ssl_protocol $server_protocol"; }
                    location /go { return 302 $arg_to; }
                }
            })";
        Folder.Write(
            "nginx.conf",
            configuration.arg(Port.Text(), protocols, Certificate.File(), Certificate.KeyFile()).toStdString());
        Server.emplace("/usr/sbin/nginx -e stderr -c nginx.conf -p " + ShellWord(Folder.Path()), Port);
    }

    TCertificate Certificate;
    TScratchFolder Folder;
};

/// Lets in "ann" with the password "secret".
struct TTinyproxy : TWebServer {
    TTinyproxy()
    {
        Folder.Write("proxy.conf", "Listen 127.0.0.1\nTimeout 200\nMaxClients 20\nBasicAuth ann secret\nPort " +
                                       Port.Text().toStdString() + "\n");
        Server.emplace("/usr/bin/tinyproxy -d -c " + ShellWord(Folder / "proxy.conf"), Port);
    }

    TScratchFolder Folder;
};

inline TRef<IHttpResponse> Get(IHttpClient& client, const QString& resource = "/")
{
    return client.Get(*client.CreateRequest(resource));
}

/// "12029 : Cannot connect.": the code and the message with which the request fails.
inline QString FailureOf(IHttpClient& client, IHttpRequest& request, const ICancellationToken* token = nullptr)
{
    try {
        // A request that succeeds gives a text such as "(status 200)", so a test that expects a
        // failure shows what came instead.
        return "(status " + QString::number(client.Send(request, token)->StatusCode) + ")";
    } catch (const EHttpClientException& error) {
        return QString::number(error.ErrorCode()) + " " + error.Message();
    }
}

inline QString FailureOf(IHttpClient& client, const QString& resource = "/")
{
    return FailureOf(client, *client.CreateRequest(resource));
}

} // namespace Quillax::Test
