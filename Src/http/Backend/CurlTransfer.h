/*
 * Declares the state of one libcurl transfer, together with static functions whose signatures a C
 * library can call back, each given the object as `self`. An attempt ends in one of two ways: the
 * receiver has its answer, or the caller gets the schemes for another attempt. An exception must
 * not unwind through C frames, so there is a place to hold one until control is back in C++.
 */
#pragma once

#include "http/Backend/CurlHandle.h"

#include <exception>

namespace Quillax {

/// One attempt at a transfer, driven on the calling thread.
class TCurlTransfer {
public:
    TCurlTransfer(CURLM* multi, const THttpTransfer& transfer, TCurlSchemes schemes, IHttpReceiver& receiver);
    TCurlTransfer(const TCurlTransfer&) = delete;
    TCurlTransfer& operator=(const TCurlTransfer&) = delete;
    ~TCurlTransfer();

    /// Nothing once the receiver has its answer; else the schemes with which to try again.
    std::optional<TCurlSchemes> Run();

private:
    static size_t OnHeader(char* data, size_t, size_t size, void* self);
    static size_t OnBody(char* data, size_t, size_t size, void* self);
    static size_t OnRead(char* buffer, size_t, size_t size, void* self);
    static int OnSeek(void* self, curl_off_t offset, int);
    template <class TResult, class TWork>
    static TResult Guarded(void* self, TResult failure, TWork work);

    void TakeHeader(QByteArrayView line);
    bool WantsBody();
    bool FindFallback(long status);

    CURLcode Drive();
    void WatchSending();
    void RaiseIfOver() const;
    [[noreturn]] void RaiseCutOff() const;
    void Wait() const;

    CURLM* const FMulti;
    // Kept by reference, like the receiver, so both must outlive this object.
    const THttpTransfer& FTransfer;
    const TCurlSchemes FSchemes;
    IHttpReceiver& FReceiver;
    TCurlHandle FHandle;

    QByteArray FHead;
    bool FIsHeadWhole = false;
    std::optional<bool> FWantsBody;
    std::optional<TCurlSchemes> FFallback;
    std::exception_ptr FFailure;

    const curl_off_t FBodySize;
    curl_off_t FBytesSent = 0;
    bool FIsSending = false;
    TDeadline FSendDeadline;
};

} // namespace Quillax
