/*
 * Builds the outgoing parts of a vault request and reads the parts of its answer: settings, path
 * segments and JSON on the way out, members and expiry times on the way back. `MemberText` and
 * `KeyText` both end in `ValueText` and differ in how they count a null member. `DirectClient` is
 * `VaultClient` with proxies turned off, so it keeps the size cap whose breach `FailureText` puts
 * into words. `SendWithRetries` works with any client and keeps no state between calls.
 */
#include "PlugIns/Internet/Vaults/VaultHttp.h"

#include "Core/Options/OptionsStore.h"
#include "Platform/Threads/CancellationToken.h"
#include "yaml/Characters.h"

namespace Quillax {

QString EndpointSetting(const QString& section, const QString& name, const QString& publicValue)
{
    // The value is trimmed before the test, so a setting of blanks counts as unset.
    const auto store = NewOptionsReader(TJQOptionType::ktMachine);
    store->SetKey(section);
    const QString value = store->ReadString(name).trimmed();
    return value.isEmpty() ? publicValue : value;
}

bool IsHostLabel(const QString& text)
{
    const auto isLabelCharacter = [](QChar c) {
        // Plain ASCII ranges: Qt's own letter test would also let through letters such as "é".
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-';
    };
    return !text.isEmpty() && std::ranges::all_of(text, isLabelCharacter);
}

QString EncodePathSegment(const QString& text)
{
    // "ä/b" becomes "%C3%A4%2Fb"; the encoded slash cannot start a new segment.
    return QString::fromLatin1(text.toUtf8().toPercentEncoding());
}

QString CompactJsonObject(const std::vector<TJsonMember>& members)
{
    QString json = u"{"_s;
    for (const auto& [name, value, isNumber] : members) {
        // A size of 1 means that only the brace is there, so the first member gets no comma.
        if (json.size() > 1)
            json += u',';
        json += u'"' + Yaml::EscapeStringForJSON(name) + u"\":"_s;
        // A number goes in unescaped and unquoted, so the caller must pass text that is already a
        // JSON number.
        json += isNumber ? value : u'"' + Yaml::EscapeStringForJSON(value) + u'"';
    }
    return json + u'}';
}

TYAMLDocument ParseJson(const QString& text)
{
    TYAMLParserOptions options;
    options.JSONMode = true;
    return TYAML::LoadFromString(text, options);
}

TRef<TYAMLValue> MemberOf(const TRef<TYAMLValue>& value, const QString& name)
{
    if (!value || !value->IsMapping())
        return nullptr;
    TRef<TYAMLValue> member = value->TryGetValue(name);
    return member && !member->IsNull() ? member : nullptr;
}

QString ValueText(const TRef<TYAMLValue>& value)
{
    // The value must not be null here; both callers in this file test that first.
    if (!value->IsCollection())
        return value->AsString();
    TYAMLEmitOptions options;
    options.PrettyPrint = false;
    return TYAML::WriteToJSONString(TYAML::TContent(value, options));
}

std::optional<QString> MemberText(const TRef<TYAMLValue>& value, const QString& name)
{
    if (const auto member = MemberOf(value, name))
        return ValueText(member);
    return std::nullopt;
}

std::optional<QString> KeyText(const TRef<TYAMLValue>& value, const QString& name)
{
    // Not through `MemberOf`, which would report a null value as a missing key.
    const TRef<TYAMLValue> member = value && value->IsMapping() ? value->TryGetValue(name) : nullptr;
    if (!member)
        return std::nullopt;
    return member->IsNull() ? QString() : ValueText(member);
}

TInstant CredentialExpiry(std::optional<qint64> secondsLeft)
{
    using namespace std::chrono_literals;
    // 3600 seconds give 55 minutes from now; 300 or fewer give a time that is already reached, so
    // the credential counts as expired at once.
    return TClock::Now() + (secondsLeft ? std::chrono::seconds(*secondsLeft) - 5min : std::chrono::seconds(55min));
}

TRef<IHttpClient> VaultClient(const QString& uri)
{
    constexpr std::int64_t MaxAnswerSize = 16 << 20;
    const auto client = THttpClientFactory::CreateClient(uri);
    client->MaxResponseSize = MaxAnswerSize;
    return client;
}

QString FailureText(const std::exception& error)
{
    const auto* failure = dynamic_cast<const EHttpClientException*>(&error);
    if (!failure)
        return MessageOf(error);
    if (failure->ErrorCode() == HttpError::ResponseTooLarge)
        return u"The vault's answer is larger than 16 MiB"_s;
    return failure->Reason();
}

TRef<IHttpClient> DirectClient(const QString& uri)
{
    const auto client = VaultClient(uri);
    // A named proxy that every host bypasses: the environment's proxies are never asked.
    client->ProxyUrl = u"none"_s;
    client->ProxyBypass = u"*"_s;
    return client;
}

TRef<IHttpResponse> SendWithRetries(IHttpClient& client, const std::function<TRef<IHttpRequest>()>& make,
                                    const std::function<bool(int status)>& retried, const ICancellationToken* stop)
{
    constexpr int Attempts = 5;
    constexpr TMilliseconds Pause{1000};
    for (int attempt = 1;; ++attempt) {
        // Only statuses are retried: an exception from `Send` leaves the loop on the first try.
        const auto request = make();
        auto response = client.Send(*request, stop);
        // The fifth answer is returned whatever its status, so the caller still has to check it.
        if (attempt == Attempts || !retried(response->StatusCode))
            return response;
        // Without a token the wait is on an event that nothing sets, and so lasts the whole pause.
        static const TEvent never;
        if ((stop ? stop->GetHandle() : never).WaitFor(TDeadline(Pause)))
            throw EVaultStopped("The action was stopped while waiting to try again");
    }
}

} // namespace Quillax
