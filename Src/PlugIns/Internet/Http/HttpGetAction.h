#pragma once

#include "Core/ActionBase/Action.h"
#include "Core/Interfaces/ActionCapabilities.h"

namespace Quillax {

class THttpClient;
class TRequest;

QUILLAX_ENUM(TDownloadTo, dCheckExists, dSaveToFile, dSaveToJQVariable);
/// The TLS versions that a download may offer.
QUILLAX_ENUM(TTlsVersionOffer, tlsV1, tlsV1_1, tlsV1_2);
using TTlsVersionOffers = TSet<TTlsVersionOffer>;

/// Requests one URL and checks that it can be had, saves its body to a file or puts it into a variable.
class TJQInetHTTPGetAction : public TJQAction, public IJQTimeoutAction {
    QUILLAX_CLASS(TJQInetHTTPGetAction, TJQAction);

public:
    TJQInetHTTPGetAction() { SetCanTerminate(true); }

    static const QString DefaultUserAgent;

    QString URL;
    int Port = 80; ///< Replaces the URL's port.
    QString Username;
    QString Cookie; ///< The password.
    TDownloadTo DownloadTo = TDownloadTo::dCheckExists;
    QString DownloadToFile; ///< A folder with `UseServerFileName`.
    QString DownloadToVar;
    bool OverwriteFile = false;
    bool AcceptRedirects = false;
    TTlsVersionOffers AllowedTLSVersions{TTlsVersionOffer::tlsV1, TTlsVersionOffer::tlsV1_1, TTlsVersionOffer::tlsV1_2};
    bool UseProxy = false;
    QString ProxyUsername;
    QString ProxyCookie; ///< The proxy's password.
    QString ProxyServer;
    int ProxyPort = 80;
    int ResponseCode = 0;       ///< Of the last request, a failed one too.
    unsigned TimeoutLength = 2; ///< In minutes.
    bool EnableTimeout = false;
    bool UseServerFileName = false;
    /// Logs what the connection goes through, never a header.
    bool VerboseLogging = false;
    bool UnblockDownloadedFile = false;
    TVariableName SaveFileNameToVariable;
    QString UserAgent = DefaultUserAgent;

    bool GetEnableTimeout() const override { return EnableTimeout; }
    void SetEnableTimeout(bool enable) override { EnableTimeout = enable; }
    unsigned GetTimeoutLength() const override { return TimeoutLength; }
    void SetTimeoutLength(unsigned minutes) override { TimeoutLength = minutes; }
    bool GetCanTimeout() const override { return true; }
    bool GetTimedOut() const override { return FTimedOut; }

    QString GetFormattedDescription() const override;

protected:
    bool Execute() override;
    bool Validate(TJQActionValidationError& errors) override;

private:
    struct TPlan;

    bool PlanTarget(TPlan& plan);
    bool Expanded(const QString& caption, const QString& text, bool required, const QString& failure,
                  TExpandedText& expanded);
    void PrepareClient(THttpClient& client, const TPlan& plan);
    bool Retrieve(THttpClient& client, TPlan& plan);
    bool ResolveServerFileName(THttpClient& client, TPlan& plan);
    void Prepare(TRequest& request, const TPlan& plan);
    bool Conclude(TPlan& plan, const QString& body);

    std::atomic<bool> FTimedOut = false;
};

} // namespace Quillax
