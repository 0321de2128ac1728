#pragma once

#include "Platform/Base/Object.h"
#include "Platform/Text/StringList.h"
#include "http/Location.h"
#include "http/Transport.h"

namespace Quillax {

class THttpClient;
class THttpResponse;
class TRequest;

/// One request on its way to a response, through as many transfers as its redirects take.
class THttpExchange : private IHttpReceiver {
public:
    /// Checks the request and builds its body; nothing is sent yet.
    THttpExchange(const THttpClient& client, TRequest& request, const QString& userAgent, const TEvent* cancel);

    TRef<THttpResponse> Run(IHttpSession& session);

private:
    bool ReceiveHead(int status, const QString& rawHeaders) override;
    void ReceiveBody(QByteArrayView bytes) override;

    void AimTransfer();
    std::optional<THttpLocation> RedirectOf(int status, const QString& rawHeaders) const;
    void ReportRedirect(const QString& reference) const;
    void Follow(const THttpLocation& next);
    void RemoveHeaders(bool (*isRemoved)(const QString& name));

    const THttpClient& FClient;
    const TRequest& FRequest;
    THttpLocation FLocation;
    TStringList FHeaders;
    THttpTransfer FTransfer;
    TRef<THttpResponse> FResponse;
    std::optional<THttpLocation> FRedirect;
    std::int64_t FAnnounced = -1; ///< Of the response's body.
    std::int64_t FReceived = 0;
};

} // namespace Quillax
