#pragma once

#include "http/Errors.h"
#include "http/Transport.h"

#include <curl/curl.h>

namespace Quillax {

/// The authentication schemes that may be answered, as sets of `CURLAUTH_` bits.
struct TCurlSchemes {
    unsigned long Server = 0;
    unsigned long Proxy = 0;
};

/// An easy handle with the options of one transfer.
class TCurlHandle {
public:
    TCurlHandle(const THttpTransfer& transfer, TCurlSchemes schemes);

    CURL* Get() const { return FHandle.get(); }

    template <class T>
    void Set(CURLoption option, T value)
    {
        if (curl_easy_setopt(Get(), option, value) != CURLE_OK)
            RaiseHttpError(HttpError::InvalidOption, "Error setting http options");
    }

    template <class T = long>
    T Info(CURLINFO info) const
    {
        T value{};
        curl_easy_getinfo(Get(), info, &value);
        return value;
    }

private:
    void SetText(CURLoption option, const QString& text);
    void SetMethod(const THttpTransfer& transfer);
    void SetHeaders(const QStringList& lines);
    void AddHeader(const QString& line);
    void SetAuthentication(const THttpTransfer& transfer, TCurlSchemes schemes);
    void SetConnection(const THttpConnectionOptions& options);

    // The list has to outlive the handle.
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> FHeaders{nullptr, curl_slist_free_all};
    std::unique_ptr<CURL, void (*)(CURL*)> FHandle{curl_easy_init(), curl_easy_cleanup};
};

/// A time-out as libcurl takes it.
int CurlMilliseconds(TMilliseconds timeout);

} // namespace Quillax
