#pragma once

// What the three vault clients share: their fixed hosts as settings, JSON in and out, and the metadata services'
// patient retries.

#include "Platform/Text/Text.h"
#include "Platform/Text/Format.h"
#include "Platform/Threads/Clock.h"
#include "http/HttpClient.h"
#include "yaml/Yaml.h"

#include <optional>
#include <vector>

namespace Quillax {

class ICancellationToken;

/// A stop or terminate that cut a retry pause short.
QUILLAX_EXCEPTION(EVaultStopped, Exception);

/// A host of a cloud, from the machine options file ("[Azure] TokenHost"), else the public one. It may carry a port.
QString EndpointSetting(const QString& section, const QString& name, const QString& publicValue);

/// Whether the text may stand as one label of a host name: letters, digits and hyphens, and at least one of them.
bool IsHostLabel(const QString& text);

/// Every byte but the unreserved ones as "%XX", so that the text stays one segment of a path.
QString EncodePathSegment(const QString& text);

/// A member of a compact JSON object: a text, escaped on the way, or a number as it is written.
struct TJsonMember {
    QString Name;
    QString Value;
    bool IsNumber = false;
};

/// `{"a":"x","b":2}`, in the order given.
QString CompactJsonObject(const std::vector<TJsonMember>& members);

/// Raises `EYAMLParseException`.
TYAMLDocument ParseJson(const QString& text);
/// The same, raising `TException` with `message` ("...: %s") and the reader's error for a text that is no JSON.
template <class TException>
TYAMLDocument ParseJsonOr(const QString& text, const QString& message)
{
    try {
        return ParseJson(text);
    } catch (const std::exception& error) {
        throw TException(Format(message, MessageOf(error)));
    }
}

/// A member of a mapping that is present and not null; null otherwise, and for a value that is no mapping.
TRef<TYAMLValue> MemberOf(const TRef<TYAMLValue>& value, const QString& name);
/// A scalar's text; a mapping or sequence as compact JSON.
QString ValueText(const TRef<TYAMLValue>& value);
/// The text of a member, as `MemberOf` finds it.
std::optional<QString> MemberText(const TRef<TYAMLValue>& value, const QString& name);
/// The text of a key of a stored secret: a key whose value is null is there, with the empty text.
std::optional<QString> KeyText(const TRef<TYAMLValue>& value, const QString& name);

/// When to give up a token or key that a service says is good for `secondsLeft`: five minutes early. Without that
/// it is kept for 55 minutes.
TInstant CredentialExpiry(std::optional<qint64> secondsLeft);

/// A client whose answers may hold at most 16 MiB: no vault's are larger.
TRef<IHttpClient> VaultClient(const QString& uri);

/// A client whose requests go straight to the server, whatever proxy the environment names: for the metadata
/// addresses, whose answers are the machine's own credentials.
TRef<IHttpClient> DirectClient(const QString& uri);

/// What went wrong with a request, as one sentence for behind the client's own prefix.
QString FailureText(const std::exception& error);

/// Sends a fresh request from `make` until the status is not one that `retried` accepts, at most five times, with a
/// pause of a second between tries, and gives the last answer. A stop ends the pause and raises.
TRef<IHttpResponse> SendWithRetries(IHttpClient& client, const std::function<TRef<IHttpRequest>()>& make,
                                    const std::function<bool(int status)>& retried, const ICancellationToken* stop);

/// The statuses of a metadata service that is busy or starting.
inline bool IsBusyStatus(int status)
{
    return status == 404 || status == 429 || status >= 500;
}

} // namespace Quillax
