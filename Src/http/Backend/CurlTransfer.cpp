#include "http/Backend/CurlTransfer.h"

#include "Platform/Files/Stream.h"
#include "Platform/Text/Encoding.h"
#include "Platform/Threads/Event.h"
#include "http/Status.h"

namespace Quillax {
namespace {

constexpr qsizetype MaxHeadSize = 256 * 1024;

std::uint32_t ErrorCodeOf(CURLcode result)
{
    switch (result) {
    case CURLE_URL_MALFORMAT:
        return HttpError::InvalidUrl;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return HttpError::NameNotResolved;
    case CURLE_COULDNT_CONNECT:
    case CURLE_PROXY:
        return HttpError::CannotConnect;
    case CURLE_OPERATION_TIMEDOUT:
        return HttpError::Timeout;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_HTTP2_STREAM:
        return HttpError::Connection;
    case CURLE_GOT_NOTHING:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_UNSUPPORTED_PROTOCOL: // The URL's scheme has been checked, so this is a reply without a status line.
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_HTTP2:
        return HttpError::InvalidResponse;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CIPHER:
        return HttpError::SecureChannel;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        return HttpError::Certificate;
    case CURLE_SSL_INVALIDCERTSTATUS:
        return HttpError::RevocationUnchecked;
    case CURLE_LOGIN_DENIED:
    case CURLE_AUTH_ERROR:
        return HttpError::LoginFailure;
    default:
        return HttpError::Internal;
    }
}

void Check(CURLMcode result)
{
    if (result != CURLM_OK)
        RaiseHttpError(HttpError::Internal, "Error sending request");
}

} // namespace

TCurlTransfer::TCurlTransfer(CURLM* multi, const THttpTransfer& transfer, TCurlSchemes schemes, IHttpReceiver& receiver)
    : FMulti(multi), FTransfer(transfer), FSchemes(schemes), FReceiver(receiver), FHandle(transfer, schemes),
      FBodySize(transfer.Body ? transfer.Body->Size() : 0)
{
    if (transfer.Body)
        transfer.Body->SetPosition(0);
    FHandle.Set(CURLOPT_BUFFERSIZE, long(HttpBodyPiece));
    FHandle.Set(CURLOPT_HEADERFUNCTION, OnHeader);
    FHandle.Set(CURLOPT_WRITEFUNCTION, OnBody);
    FHandle.Set(CURLOPT_READFUNCTION, OnRead);
    FHandle.Set(CURLOPT_SEEKFUNCTION, OnSeek);
    for (const CURLoption context : {CURLOPT_HEADERDATA, CURLOPT_WRITEDATA, CURLOPT_READDATA, CURLOPT_SEEKDATA})
        FHandle.Set(context, this);
    Check(curl_multi_add_handle(FMulti, FHandle.Get()));
}

TCurlTransfer::~TCurlTransfer()
{
    curl_multi_remove_handle(FMulti, FHandle.Get());
}

std::optional<TCurlSchemes> TCurlTransfer::Run()
{
    const CURLcode result = Drive();
    if (FFailure)
        std::rethrow_exception(FFailure);

    // A proxy that refuses to open a tunnel ends the transfer without an answer from the server.
    if (const long tunnel = FHandle.Info(CURLINFO_HTTP_CONNECTCODE); tunnel >= 300 && FHead.isEmpty()) {
        if (FindFallback(tunnel))
            return FFallback;
        const bool isLogin = tunnel == HttpStatus::ProxyAuthenticationRequired || tunnel == HttpStatus::Unauthorized;
        RaiseHttpError(isLogin ? HttpError::LoginFailure : HttpError::CannotConnect);
    }
    const bool wasDeclined = FWantsBody == false;
    // libcurl refuses a header line longer than it can hold as if it had run out of memory.
    if (result == CURLE_OUT_OF_MEMORY && !FIsHeadWhole)
        RaiseHttpError(HttpError::HeadersTooLarge);
    if (result == CURLE_PARTIAL_FILE)
        RaiseCutOff();
    if (result != CURLE_OK && !wasDeclined)
        RaiseHttpError(ErrorCodeOf(result));
    // libcurl takes a connection that closes in the middle of the headers for an answer without a body.
    if (!FIsHeadWhole)
        RaiseHttpError(HttpError::InvalidResponse);
    WantsBody();
    return FFallback;
}

/// Says how much of the body came before the connection closed, and of how much, where the server said so.
void TCurlTransfer::RaiseCutOff() const
{
    const auto received = FHandle.Info<curl_off_t>(CURLINFO_SIZE_DOWNLOAD_T);
    const auto announced = FHandle.Info<curl_off_t>(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T);
    const QString expected = announced >= 0 ? " of " + QString::number(announced) : QString();
    throw EHttpClientException("The connection closed after " + QString::number(received) + expected +
                                   " bytes of the answer's body",
                               HttpError::Connection);
}

/// Keeps an exception from unwinding through libcurl; `Run` raises it.
template <class TResult, class TWork>
TResult TCurlTransfer::Guarded(void* self, TResult failure, TWork work)
{
    auto& transfer = *static_cast<TCurlTransfer*>(self);
    try {
        return work(transfer);
    } catch (...) {
        transfer.FFailure = std::current_exception();
        return failure;
    }
}

size_t TCurlTransfer::OnHeader(char* data, size_t, size_t size, void* self)
{
    return Guarded<size_t>(self, CURL_WRITEFUNC_ERROR, [&](TCurlTransfer& transfer) {
        transfer.TakeHeader(QByteArrayView(data, qsizetype(size)));
        return size;
    });
}

size_t TCurlTransfer::OnBody(char* data, size_t, size_t size, void* self)
{
    return Guarded<size_t>(self, CURL_WRITEFUNC_ERROR, [&](TCurlTransfer& transfer) -> size_t {
        if (!transfer.WantsBody())
            return CURL_WRITEFUNC_ERROR;
        transfer.FReceiver.ReceiveBody(QByteArrayView(data, qsizetype(size)));
        return size;
    });
}

size_t TCurlTransfer::OnRead(char* buffer, size_t, size_t size, void* self)
{
    return Guarded<size_t>(self, CURL_READFUNC_ABORT, [&](TCurlTransfer& transfer) -> size_t {
        TStream* body = transfer.FTransfer.Body;
        if (!body)
            return 0;
        // Exactly the length that was announced, even of a file that changes meanwhile.
        const auto count = std::clamp<std::int64_t>(transfer.FBodySize - body->Position(), 0, std::int64_t(size));
        body->ReadBuffer(buffer, count);
        transfer.FIsSending = true;
        return size_t(count);
    });
}

int TCurlTransfer::OnSeek(void* self, curl_off_t offset, int)
{
    return Guarded<int>(self, CURL_SEEKFUNC_FAIL, [&](TCurlTransfer& transfer) {
        if (transfer.FTransfer.Body)
            transfer.FTransfer.Body->SetPosition(offset);
        return CURL_SEEKFUNC_OK;
    });
}

/// Keeps the last head only: interim answers and challenges come before it, trailers after it.
void TCurlTransfer::TakeHeader(QByteArrayView line)
{
    if (line.startsWith("HTTP/") && !FWantsBody.has_value()) {
        FHead.clear();
        FIsHeadWhole = false;
        FIsSending = false;
    }
    if (FIsHeadWhole)
        return;
    FHead.append(line);
    FIsHeadWhole = line.startsWith('\r') || line.startsWith('\n');
    if (FHead.size() > MaxHeadSize)
        RaiseHttpError(HttpError::HeadersTooLarge);
}

/// Hands the head over, the first time. Only a body or the end of the transfer shows that it was the last one.
bool TCurlTransfer::WantsBody()
{
    if (!FWantsBody.has_value()) {
        const long status = FHandle.Info(CURLINFO_RESPONSE_CODE);
        FWantsBody = !FindFallback(status) && FReceiver.ReceiveHead(int(status), FromUtf8(FHead));
    }
    return *FWantsBody;
}

/// Negotiate works only with a Kerberos ticket, and libcurl tries nothing else once it has picked it. So a refusal
/// leads on to the peer's other schemes, which work with the password.
bool TCurlTransfer::FindFallback(long status)
{
    const bool isProxy = status == HttpStatus::ProxyAuthenticationRequired;
    if (!isProxy && status != HttpStatus::Unauthorized)
        return false;
    TCurlSchemes next = FSchemes;
    unsigned long& schemes = isProxy ? next.Proxy : next.Server;
    schemes &= FHandle.Info(isProxy ? CURLINFO_PROXYAUTH_AVAIL : CURLINFO_HTTPAUTH_AVAIL);
    if (!(schemes & CURLAUTH_NEGOTIATE) || schemes == CURLAUTH_NEGOTIATE)
        return false;
    schemes &= ~CURLAUTH_NEGOTIATE;
    FFallback = next;
    return true;
}

CURLcode TCurlTransfer::Drive()
{
    for (;;) {
        RaiseIfOver();
        int count = 0;
        Check(curl_multi_perform(FMulti, &count));
        if (const CURLMsg* done = curl_multi_info_read(FMulti, &count))
            return done->data.result;
        WatchSending();
        Wait();
    }
}

/// The send time-out runs while a body is on its way, and starts afresh whenever some of it leaves.
void TCurlTransfer::WatchSending()
{
    const curl_off_t before = std::exchange(FBytesSent, FHandle.Info<curl_off_t>(CURLINFO_SIZE_UPLOAD_T));
    if (!FIsSending || FBytesSent >= FBodySize)
        FSendDeadline = Infinite;
    else if (FBytesSent != before || FSendDeadline.IsInfinite())
        FSendDeadline = FTransfer.SendTimeout;
}

void TCurlTransfer::RaiseIfOver() const
{
    if (FTransfer.Cancel && FTransfer.Cancel->IsSet())
        throw EHttpClientException("Request cancelled", HttpError::Cancelled);
    if (FTransfer.Deadline.HasPassed())
        RaiseHttpError(HttpError::Timeout, "Timed out");
    if (FSendDeadline.HasPassed())
        RaiseHttpError(HttpError::Timeout);
}

void TCurlTransfer::Wait() const
{
    curl_waitfd cancel{FTransfer.Cancel ? FTransfer.Cancel->Descriptor() : -1, CURL_WAIT_POLLIN, 0};
    const TMilliseconds timeout = std::min(FTransfer.Deadline, FSendDeadline).Remaining();
    Check(curl_multi_poll(FMulti, &cancel, FTransfer.Cancel ? 1 : 0, CurlMilliseconds(timeout), nullptr));
}

} // namespace Quillax
