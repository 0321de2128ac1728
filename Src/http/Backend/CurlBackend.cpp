/*
 * Runs transfers through libcurl: a session keeps one multi handle, so that later transfers can
 * reuse its connections, and repeats a transfer for as long as a run returns narrower
 * authentication schemes.
 */
#include "Platform/System/Backend.h"
#include "http/Backend/CurlTransfer.h"

namespace Quillax {
namespace {

TCurlSchemes SchemesOf(const THttpTransfer& transfer)
{
    TCurlSchemes schemes{.Proxy = CURLAUTH_NEGOTIATE | CURLAUTH_NTLM | CURLAUTH_BASIC};
    // Without a user name `Server` stays 0, and the handle is given no server login.
    if (transfer.AuthType != THttpAuthType::None && !transfer.Credentials.UserName.isEmpty())
        schemes.Server =
            transfer.AuthType == THttpAuthType::Basic ? CURLAUTH_BASIC : CURLAUTH_NEGOTIATE | CURLAUTH_NTLM;
    return schemes;
}

class TCurlSession : public IHttpSession {
public:
    void Perform(const THttpTransfer& transfer, IHttpReceiver& receiver) override
    {
        // Connections made with other options must not be reused, so a change drops them all with
        // their handle.
        if (!FMulti || transfer.Connection != FConnection) {
            FMulti.reset(curl_multi_init());
            FConnection = transfer.Connection;
        }
        if (!FMulti)
            RaiseHttpError(HttpError::Internal, "Error connecting");
        std::optional<TCurlSchemes> schemes = SchemesOf(transfer);
        // Each fallback takes Negotiate from one peer's set, so there are at most three runs: one
        // 407, one 401, then the last.
        while (schemes)
            schemes = TCurlTransfer(FMulti.get(), transfer, *schemes, receiver).Run();
    }

private:
    /// Holds the open connections, all made with `FConnection`.
    std::unique_ptr<CURLM, CURLMcode (*)(CURLM*)> FMulti{nullptr, curl_multi_cleanup};
    THttpConnectionOptions FConnection;
};

class TCurlBackend : public IHttpBackend {
public:
    TCurlBackend()
    {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw EBackendUnavailable("libcurl could not be initialised");
    }

    std::unique_ptr<IHttpSession> OpenSession() override { return std::make_unique<TCurlSession>(); }
};

} // namespace

QUILLAX_EXPORT_COMPANION(IHttpBackend, TCurlBackend);

} // namespace Quillax
