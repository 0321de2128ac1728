/*
 * Carries one request to its response, following redirects on the way. The constructor turns
 * client and request into a transfer description, and `Run` has the session perform it. The
 * session calls back into `ReceiveHead`, which either fills the response or leaves the next place
 * in `FRedirect`, and into `ReceiveBody` for the content. While `FRedirect` is set, `Follow`
 * rewrites the same transfer for the new place and it is performed again, so changes to method,
 * headers and credentials carry over from one hop to the next.
 */
#include "http/Exchange.h"

#include "Platform/Files/OSError.h"
#include "Platform/System/Environment.h"
#include "http/HttpClient.h"
#include "http/Proxy.h"
#include "http/Status.h"

namespace Quillax {
namespace {

// Ten redirects are followed, which makes eleven transfers at most; a redirect in the eleventh
// answer raises.
constexpr int MaxRedirects = 10;

// Zero means no limit and becomes `Infinite`; taken literally it would be a wait that ends at
// once.
TMilliseconds TimeoutOf(int milliseconds)
{
    if (milliseconds < 0)
        throw EHttpClientException("Timeout values must be non-negative", HttpError::InvalidParameter);
    return milliseconds == 0 ? Infinite : TMilliseconds(milliseconds);
}

THttpConnectionOptions ConnectionOptionsOf(const THttpClient& client)
{
    TTlsVersions versions{TTlsVersion::Tls12};
    if (client.EnableTLS1_3)
        versions.Include(TTlsVersion::Tls13);
    return {.UseHttp2 = client.UseHttp2,
            .TlsVersions = client.TlsVersions.value_or(versions),
            .VerifyCertificate = !client.AllowSelfSignedCertificates,
            .CheckRevocation = client.EnableCertificateRevocationCheck,
            .TrustedFile = TEnvironment::Value("SSL_CERT_FILE"),
            .TrustedFolder = TEnvironment::Value("SSL_CERT_DIR")};
}

void AddUnlessPresent(TStringList& headers, const QString& name, const QString& value)
{
    if (!headers.ContainsName(name))
        headers.SetValue(name, value);
}

TStringList HeadersOf(const TRequest& request, const QString& userAgent)
{
    // A copy, so what is added here does not pile up in the request when it is sent again.
    TStringList headers = request.Headers;
    const QString charSet = request.GetCharSet();
    for (int i = 0; i < headers.Count() && !charSet.isEmpty(); ++i) {
        // A charset already in the header wins. Otherwise "application/json" with the character
        // set "utf-8" becomes "application/json; charset=utf-8". Passing the whole line, name
        // included, does no harm, because `HeaderParameters` skips everything before the first
        // ";".
        if (headers.Name(i) == u"Content-Type" && !HeaderParameters(headers[i]).contains(u"charset"))
            headers.Set(i, headers[i] + "; charset=" + charSet);
    }
    AddUnlessPresent(headers, "User-Agent", userAgent);
    return headers;
}

QStringList HeaderLines(const TStringList& headers)
{
    QStringList lines;
    for (int i = 0; i < headers.Count(); ++i)
        lines << HeaderLine(headers.Name(i), headers.ValueFromIndex(i));
    return lines;
}

bool DescribesBody(const QString& header)
{
    return StartsText(u"Content-", header);
}

/// Services carry their tokens in headers of their own naming, so only the standard descriptive ones count as harmless.
bool MayHoldCredentials(const QString& header)
{
    return !DescribesBody(header) && !StartsText(u"Accept", header) && !StartsText(u"If-", header) &&
           !MatchText(header, {u"User-Agent", u"Range", u"Cache-Control", u"Pragma"});
}

/// HTTP/1.1 makes a message with two lengths invalid, unless they agree; a list in one header counts as many.
void CheckOneLength(const TStringList& headers)
{
    QString length;
    for (int i = 0; i < headers.Count(); ++i) {
        if (!SameText(headers.Name(i), u"Content-Length"))
            continue;
        // "5, 5" passes and "5, 6" raises. Lengths are compared as text, so "5" and "05" count as
        // different.
        for (const QString& item : headers.ValueFromIndex(i).split(u',')) {
            if (length.isEmpty())
                length = Trim(item);
            else if (Trim(item) != length)
                throw EHttpClientException("The server sent two different lengths", HttpError::InvalidResponse);
        }
    }
}

/// Keeping the body failed: a full disk, say, where the system's own text tells the user what to do.
template <class TWork>
void Handling(TWork work)
{
    try {
        work();
    } catch (const EHttpClientException&) {
        // Passes on with its own code, where the handlers below would put `Handling` in its place.
        throw;
    } catch (const EOSError& error) {
        throw EHttpClientException(error.Reason(), HttpError::Handling);
    } catch (const std::exception& error) {
        throw EHttpClientException(MessageOf(error), HttpError::Handling);
    }
}

bool HasBody(THttpMethod method, int status)
{
    using namespace HttpStatus;
    // These answers end with their headers, whatever length they state: the Content-Length in
    // reply to a HEAD is that of the body a GET would get.
    return method != THttpMethod::HEAD && status != NoContent && status != NotModified;
}

/// -1 where the body's length is not announced, or is not what the body ends by.
std::int64_t AnnouncedLength(const TStringList& headers)
{
    if (headers.ContainsName(u"Transfer-Encoding"))
        return -1;
    bool isNumber = false;
    // The first item is enough for a list such as "5, 5", since `ReceiveHead` has run
    // `CheckOneLength` before. A missing header leaves no number and gives -1.
    const std::int64_t length = Trim(headers.Value(u"Content-Length").section(u',', 0, 0)).toLongLong(&isNumber);
    return isNumber && length >= 0 ? length : -1;
}

bool IsRedirect(int status)
{
    using namespace HttpStatus;
    return status == MovedPermanently || status == Found || status == SeeOther || status == TemporaryRedirect ||
           status == PermanentRedirect;
}

/// A HEAD stays one: it asks for the headers that a GET of the new place would have.
bool TurnsIntoGet(THttpMethod method, int status)
{
    using namespace HttpStatus;
    if (method == THttpMethod::HEAD)
        return false;
    // A POST answered with 302 goes on as a GET, while a PUT answered with 302 keeps its method
    // and body, as does a POST answered with 307 or 308.
    return status == SeeOther || (method == THttpMethod::POST && (status == MovedPermanently || status == Found));
}

} // namespace

// The client, the request and the cancel event are not copied, so they must outlive the exchange.
// The time-outs come first, so that a negative one raises before the body is built.
THttpExchange::THttpExchange(const THttpClient& client, TRequest& request, const QString& userAgent,
                             const TEvent* cancel)
    : FClient(client), FRequest(request), FLocation{THttpOrigin::Of(*client.GetUri()), request.GetTarget()}
{
    FTransfer.ConnectionTimeout = TimeoutOf(request.ConnectionTimeout);
    FTransfer.SendTimeout = TimeoutOf(request.SendTimeout);
    const TMilliseconds responseTimeout = TimeoutOf(request.ResponseTimeout);

    FTransfer.Method = request.HttpMethod;
    FTransfer.Body = request.GetBody();
    // After the body, which may set the content type.
    FHeaders = HeadersOf(request, userAgent);
    FTransfer.AuthType = client.AuthType;
    FTransfer.Credentials = {client.UserName, client.Password};
    FTransfer.ProxyCredentials = {client.ProxyUserName, client.ProxyPassword};
    FTransfer.Connection = ConnectionOptionsOf(client);
    FTransfer.Cancel = cancel;
    // Set once and left alone by `AimTransfer`, so the transfers of all redirects share this one
    // limit.
    FTransfer.Deadline = responseTimeout;
    FTransfer.OnStatus = request.Observer.Status;
    AimTransfer();
}

TRef<THttpResponse> THttpExchange::Run(IHttpSession& session)
{
    // Discarding goes before `TakeBody`, and both go before saving: a file name is passed on only
    // when neither is set.
    const QString file = FRequest.DiscardBody || FRequest.TakeBody ? QString() : FRequest.SaveAsFile;
    FResponse = Create<THttpResponse>(0, QString(), QString(), file, FRequest.Saving);
    FResponse->MaxResponseSize = FClient.MaxResponseSize;
    if (FRequest.DiscardBody)
        FResponse->DiscardBody();
    else if (FRequest.TakeBody)
        FResponse->SendBodyTo(FRequest.TakeBody);
    session.Perform(FTransfer, *this);
    for (int redirects = 0; FRedirect; ++redirects) {
        if (redirects == MaxRedirects)
            RaiseHttpError(HttpError::RedirectFailed);
        Follow(*FRedirect);
        session.Perform(FTransfer, *this);
    }
    // Wrapped like the writes in `ReceiveBody`, so a failure on the last bytes raises the same
    // code as one on earlier bytes.
    Handling([&] { FResponse->WritePending(); });
    FResponse->FinalizeContent();
    return FResponse;
}

bool THttpExchange::ReceiveHead(int status, const QString& rawHeaders)
{
    // A 401 is a refused login only if the client was set up to log in; without an `AuthType` it
    // is handed back as an ordinary response. A 407 raises either way.
    if (status == HttpStatus::ProxyAuthenticationRequired ||
        (status == HttpStatus::Unauthorized && FClient.AuthType != THttpAuthType::None))
        RaiseHttpError(HttpError::LoginFailure);
    const TStringList headers = ParseHeaders(rawHeaders);
    CheckOneLength(headers);
    FResponse->StatusCode = status;
    // Assigned for each head, also with nothing, since a value left from the previous answer would
    // keep the loop in `Run` going.
    FRedirect = RedirectOf(status, rawHeaders);
    if (FRedirect)
        return false;
    FResponse->SetHeaders(rawHeaders);
    FAnnounced = HasBody(FTransfer.Method, status) ? AnnouncedLength(headers) : -1;
    FReceived = 0;
    FResponse->Announce(FAnnounced);
    if (FRequest.Observer.Received)
        FRequest.Observer.Received(0, FAnnounced);
    // Ending the transfer here spares the server sending a body that nobody reads.
    return !FRequest.DiscardBody;
}

void THttpExchange::ReceiveBody(QByteArrayView bytes)
{
    // Written before it is counted, so the observer is never told of bytes that could not be kept.
    Handling([&] { FResponse->WriteBuffer(bytes); });
    FReceived += bytes.size();
    if (FRequest.Observer.Received)
        FRequest.Observer.Received(FReceived, FAnnounced);
}

void THttpExchange::AimTransfer()
{
    FTransfer.Url = FLocation.Url();
    FTransfer.Proxy = ProxyFor(FLocation.Origin, FClient.ProxyUrl, FClient.ProxyBypass);
    // The proxy headers go into a copy, because the next place may be reached without a proxy and
    // must not inherit them.
    TStringList headers = FHeaders;
    if (!FTransfer.Proxy.isEmpty()) {
        AddUnlessPresent(headers, "Cache-Control", "no-cache");
        AddUnlessPresent(headers, "Pragma", "no-cache");
    }
    FTransfer.Headers = HeaderLines(headers);
}

/// Nothing when this answer is the response.
std::optional<THttpLocation> THttpExchange::RedirectOf(int status, const QString& rawHeaders) const
{
    if (!IsRedirect(status))
        return {};
    const QString reference = ParseHeaders(rawHeaders).Value(u"Location");
    if (reference.isEmpty())
        return {};
    if (!FRequest.FollowRedirects) {
        ReportRedirect(reference);
        return {};
    }
    // A reference that cannot be resolved raises here and ends the exchange, unlike in
    // `ReportRedirect`, which falls back to the text as received.
    THttpLocation next = FLocation.Resolve(reference);
    ReportRedirect(next.Url());
    // A step from a secure to an insecure origin is reported but not taken, unless the request
    // allows it; the redirect answer itself then becomes the response.
    if (FLocation.Origin.IsSecure() && !next.Origin.IsSecure() && !FRequest.AllowHttpDowngrade)
        return {};
    return next;
}

/// A redirect that is not followed is shown as the server wrote it, which need not resolve.
void THttpExchange::ReportRedirect(const QString& reference) const
{
    if (!FRequest.Observer.Redirected)
        return;
    try {
        FRequest.Observer.Redirected(FLocation.Resolve(reference).Url());
    } catch (const EHttpClientException&) {
        FRequest.Observer.Redirected(reference);
    }
}

void THttpExchange::Follow(const THttpLocation& next)
{
    // Looks at the transfer's method, not the request's: once a hop has turned a POST into a GET,
    // later hops start from GET.
    if (TurnsIntoGet(FTransfer.Method, FResponse->StatusCode)) {
        FTransfer.Method = THttpMethod::GET;
        FTransfer.Body = nullptr;
        RemoveHeaders(DescribesBody);
    }
    // The removal is lasting. If a later redirect leads back to the first origin, the credentials
    // and the removed headers do not return.
    if (next.Origin != FLocation.Origin) {
        FTransfer.Credentials = {};
        RemoveHeaders(MayHoldCredentials);
    }
    // Must follow the comparison above, which needs the old origin, and precede `AimTransfer`,
    // which reads the new one.
    FLocation = next;
    AimTransfer();
}

void THttpExchange::RemoveHeaders(bool (*isRemoved)(const QString& name))
{
    // Runs backwards, because deleting an entry moves those behind it down and a forward loop
    // would skip one.
    for (int i = FHeaders.Count() - 1; i >= 0; --i) {
        if (isRemoved(FHeaders.Name(i)))
            FHeaders.Delete(i);
    }
}

} // namespace Quillax
