#pragma once

// The HTTP client:
//
//     const auto client = THttpClientFactory::CreateClient("https://vault.example:8200");
//     const auto request = client->CreateRequest("/v1/login");
//     request->WithContentType("application/json").WithBody(json);
//     const auto response = client->Post(*request, token);
//     if (response->IsSuccess())
//         Use(response->GetResponse());

#include "Platform/Network/NetStream.h"
#include "http/Errors.h"
#include "http/Request.h"
#include "http/Response.h"
#include "http/Uri.h"
#include "http/UrlEncoding.h"

#include <atomic>

namespace Quillax {

class ICancellationToken;
class IHttpSession;

QUILLAX_EXCEPTION(ENotImplemented, Exception);

/// Reserved for turning objects into bodies and back.
class IRestSerializer : public virtual IInterface {};
using TUseSerializerFunc = std::function<TRef<IRestSerializer>()>;

/// Sends requests to one server, one at a time, and keeps its connections between them. It keeps no cookies.
/// Certificates are checked against the machine's authorities, or those that SSL_CERT_FILE and SSL_CERT_DIR name.
class THttpClient : public TObject {
public:
    /// Shares the URI.
    explicit THttpClient(TRef<IUri> uri);
    ~THttpClient() override;

    /// Fixed by the first request.
    QString UserAgent = "Quillax.HttpClient";

    THttpAuthType AuthType = THttpAuthType::None;
    QString UserName;
    QString Password;

    /// See `ProxyFor`.
    QString ProxyUrl;
    QString ProxyBypass;
    QString ProxyUserName;
    QString ProxyPassword;

    bool UseHttp2 = false;
    bool EnableTLS1_3 = false;
    /// When set, exactly these are offered, in place of 1.2 and, with `EnableTLS1_3`, 1.3.
    std::optional<TTlsVersions> TlsVersions;
    /// Demands a stapled OCSP answer.
    bool EnableCertificateRevocationCheck = false;
    /// Takes any certificate, whatever its issuer, name and dates.
    bool AllowSelfSignedCertificates = false;

    /// For the requests created from now on: in milliseconds, 0 for none. The send time-out is how long the body may
    /// make no progress; the response time-out bounds the whole exchange.
    int ConnectionTimeout = 0;
    int SendTimeout = 0;
    int ResponseTimeout = 0;
    /// Of a response's body, in bytes; 0 for none.
    std::int64_t MaxResponseSize = 0;

    const TRef<IUri>& GetUri() const { return FUri; }
    QString GetBaseUri() const { return FUri->GetBaseUriString(); }
    void SetBaseUri(const QString& text) { FUri->SetBaseUriString(text); }

    /// An empty resource stands for the client's own URI, with its path and query.
    TRef<IHttpRequest> CreateRequest(const QString& resource = {}) const;
    TRef<IHttpRequest> CreateRequest(TRef<IUri> uri) const;

    /// Both raise `ENotImplemented`.
    void UseSerializer(const TRef<IRestSerializer>& serializer);
    void UseSerializer(const TUseSerializerFunc& factory);

    /// Blocks until the response is whole. An error status is a response like any other; a failure to get one, a
    /// refused login and a cancelled token raise `EHttpClientException`.
    TRef<IHttpResponse> Send(IHttpRequest& request, const ICancellationToken* token = nullptr);
    /// These set the request's method and send it.
    TRef<IHttpResponse> Get(IHttpRequest& request, const ICancellationToken* token = nullptr);
    TRef<IHttpResponse> Post(IHttpRequest& request, const ICancellationToken* token = nullptr);
    TRef<IHttpResponse> Put(IHttpRequest& request, const ICancellationToken* token = nullptr);
    TRef<IHttpResponse> Patch(IHttpRequest& request, const ICancellationToken* token = nullptr);
    TRef<IHttpResponse> Delete(IHttpRequest& request, const ICancellationToken* token = nullptr);
    /// The response has the headers that a GET would have, and no body.
    TRef<IHttpResponse> Head(IHttpRequest& request, const ICancellationToken* token = nullptr);

private:
    TRef<IHttpResponse> SendAs(THttpMethod method, IHttpRequest& request, const ICancellationToken* token);

    const TRef<IUri> FUri;
    std::atomic<bool> FIsSending = false;
    std::unique_ptr<IHttpSession> FSession;
    QString FSessionUserAgent;
};

using IHttpClient = THttpClient;
using IHttpClientInternal = THttpClient;

/// Makes clients whose three time-outs are a minute.
class THttpClientFactory {
public:
    /// Raises `EArgumentOutOfRangeException` for a text that is no URI.
    static TRef<IHttpClient> CreateClient(const QString& uri);
    static TRef<IHttpClient> CreateClient(TRef<IUri> uri);
};

} // namespace Quillax
