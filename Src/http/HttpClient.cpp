/*
 * Creates requests and sends them one at a time over a session that is opened at the first send
 * and then kept. The methods named after HTTP verbs all go through `SendAs` to `Send`, which gives
 * each request an exchange of its own. The flag, the session and its user agent are the state that
 * lasts between sends.
 */
#include "http/HttpClient.h"

#include "Platform/Base/Finally.h"
#include "Platform/System/Backend.h"
#include "Platform/Text/LibraryErrors.h"
#include "Platform/Threads/CancellationToken.h"
#include "http/Exchange.h"

namespace Quillax {
namespace {

constexpr int DefaultTimeout = 60000;
constexpr char NoSerialization[] = "Serialization not implemented yet";

} // namespace

THttpClient::THttpClient(TRef<IUri> uri) : FUri(std::move(uri)) {}

// Defined here because deleting through `unique_ptr` needs the whole `IHttpSession`, which the
// header only declares.
THttpClient::~THttpClient() = default;

TRef<IHttpRequest> THttpClient::CreateRequest(const QString& resource) const
{
    return resource.isEmpty() ? CreateRequest(FUri) : Create<TRequest>(*this, resource);
}

TRef<IHttpRequest> THttpClient::CreateRequest(TRef<IUri> uri) const
{
    return Create<TRequest>(*this, std::move(uri));
}

void THttpClient::UseSerializer(const TRef<IRestSerializer>&)
{
    throw ENotImplemented(NoSerialization);
}

void THttpClient::UseSerializer(const TUseSerializerFunc&)
{
    throw ENotImplemented(NoSerialization);
}

TRef<IHttpResponse> THttpClient::Send(IHttpRequest& request, const ICancellationToken* token)
{
    // Testing and setting in one atomic step lets just one of two threads through. The loser
    // throws before `release` exists, so it cannot clear the winner's flag.
    if (FIsSending.exchange(true))
        throw Exception("A request is in progress.. winhttp is not reentrant!");
    const TFinally release([this] { FIsSending = false; });
    // If opening raises, `FSession` stays empty and the next call tries again. The user agent is
    // copied along with it, so a later change to `UserAgent` has no effect on this client.
    if (!FSession) {
        FSession = LoadBackend<IHttpBackend>("Curl").OpenSession();
        FSessionUserAgent = UserAgent;
    }
    return THttpExchange(*this, request, FSessionUserAgent, HandleOf(token)).Run(*FSession);
}

TRef<IHttpResponse> THttpClient::SendAs(THttpMethod method, IHttpRequest& request, const ICancellationToken* token)
{
    // The method stays set on the caller's request after the call.
    request.HttpMethod = method;
    return Send(request, token);
}

TRef<IHttpResponse> THttpClient::Get(IHttpRequest& request, const ICancellationToken* token)
{
    return SendAs(THttpMethod::GET, request, token);
}

TRef<IHttpResponse> THttpClient::Post(IHttpRequest& request, const ICancellationToken* token)
{
    return SendAs(THttpMethod::POST, request, token);
}

TRef<IHttpResponse> THttpClient::Put(IHttpRequest& request, const ICancellationToken* token)
{
    return SendAs(THttpMethod::PUT, request, token);
}

TRef<IHttpResponse> THttpClient::Patch(IHttpRequest& request, const ICancellationToken* token)
{
    return SendAs(THttpMethod::PATCH, request, token);
}

TRef<IHttpResponse> THttpClient::Delete(IHttpRequest& request, const ICancellationToken* token)
{
    return SendAs(THttpMethod::DELETE, request, token);
}

TRef<IHttpResponse> THttpClient::Head(IHttpRequest& request, const ICancellationToken* token)
{
    return SendAs(THttpMethod::HEAD, request, token);
}

TRef<IHttpClient> THttpClientFactory::CreateClient(const QString& uri)
{
    QString error;
    auto parsed = TUriFactory::TryParseWithError(uri, error);
    if (!parsed)
        throw EArgumentOutOfRangeException("Invalid Uri : " + error);
    return CreateClient(std::move(parsed));
}

TRef<IHttpClient> THttpClientFactory::CreateClient(TRef<IUri> uri)
{
    auto client = Create<THttpClient>(std::move(uri));
    // A client constructed directly keeps zeros here, which mean no limit.
    client->ConnectionTimeout = client->SendTimeout = client->ResponseTimeout = DefaultTimeout;
    return client;
}

} // namespace Quillax
