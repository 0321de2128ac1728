#include "http/Backend/CurlHandle.h"

#include "Platform/Crypto/CryptoKit.h"
#include "Platform/Files/Stream.h"
#include "Platform/Text/Encoding.h"
#include "Platform/Text/Text.h"

#include <openssl/ssl.h>

namespace Quillax {
namespace {

constexpr TTlsVersion Versions[] = {TTlsVersion::Tls10, TTlsVersion::Tls11, TTlsVersion::Tls12, TTlsVersion::Tls13};

/// libcurl takes a range of versions; a set with a gap leaves out those between, and the old ones need their ciphers.
void RestrictVersions(SSL_CTX* context, TTlsVersions versions)
{
    constexpr unsigned long left[] = {SSL_OP_NO_TLSv1, SSL_OP_NO_TLSv1_1, SSL_OP_NO_TLSv1_2, SSL_OP_NO_TLSv1_3};
    for (std::size_t i = 0; i < std::size(Versions); ++i)
        if (!versions.Contains(Versions[i]))
            SSL_CTX_set_options(context, left[i]);
    if (versions.Contains(TTlsVersion::Tls10) || versions.Contains(TTlsVersion::Tls11))
        SSL_CTX_set_security_level(context, 0);
}

/// The versions of the connection, and the roots that the process shares: libcurl would read the machine's bundle
/// again for every connection.
CURLcode PrepareContext(CURL*, void* context, void* connection)
{
    const auto& options = *static_cast<const THttpConnectionOptions*>(connection);
    auto* ssl = static_cast<SSL_CTX*>(context);
    RestrictVersions(ssl, options.TlsVersions);
    if (!options.VerifyCertificate)
        return CURLE_OK;
    try {
        CryptoKit().TrustRoots(ssl, options.TrustedFile, options.TrustedFolder);
    } catch (const std::exception&) {
        return CURLE_SSL_CACERT_BADFILE;
    }
    // HTTPS has always trusted a chain that ends at any certificate of the roots, an intermediate one too. libcurl
    // would set that on the store, which every other connection of the process shares; it goes on this context.
    X509_VERIFY_PARAM_set_flags(SSL_CTX_get0_param(ssl), X509_V_FLAG_PARTIAL_CHAIN);
    return CURLE_OK;
}

/// The lowest and highest of the set, as CURLOPT_SSLVERSION takes them; 1.2 alone for an empty set.
long VersionRange(TTlsVersions versions)
{
    constexpr long lowest[] = {CURL_SSLVERSION_TLSv1_0, CURL_SSLVERSION_TLSv1_1, CURL_SSLVERSION_TLSv1_2,
                               CURL_SSLVERSION_TLSv1_3};
    constexpr long highest[] = {CURL_SSLVERSION_MAX_TLSv1_0, CURL_SSLVERSION_MAX_TLSv1_1, CURL_SSLVERSION_MAX_TLSv1_2,
                                CURL_SSLVERSION_MAX_TLSv1_3};
    std::optional<std::size_t> first, last;
    for (std::size_t i = 0; i < std::size(Versions); ++i) {
        if (!versions.Contains(Versions[i]))
            continue;
        if (!first)
            first = i;
        last = i;
    }
    if (!first)
        return long(CURL_SSLVERSION_TLSv1_2) | long(CURL_SSLVERSION_MAX_TLSv1_2);
    return lowest[*first] | highest[*last];
}

int OnDebug(CURL*, curl_infotype type, char* data, size_t size, void* context)
{
    if (type == CURLINFO_TEXT) {
        const QString text = FromUtf8(QByteArrayView(data, qsizetype(size))).trimmed();
        if (!text.isEmpty())
            (*static_cast<const std::function<void(const QString&)>*>(context))(text);
    }
    return 0;
}

/// The credentials go into the URL, in place of any it has: libcurl percent-decodes those of its options once more for
/// every challenge, which spoils a password that holds "%".
QString ProxyWithCredentials(const THttpTransfer& transfer)
{
    const auto& [userName, password] = transfer.ProxyCredentials;
    const QString& proxy = transfer.Proxy;
    if (proxy.isEmpty() || userName.isEmpty())
        return proxy;
    const qsizetype start = proxy.contains(u"://") ? proxy.indexOf(u"://") + 3 : 0;
    const QByteArray login = ToUtf8(userName).toPercentEncoding() + ':' + ToUtf8(password).toPercentEncoding();
    return proxy.left(start) + QString::fromLatin1(login) + u'@' + proxy.mid(start).section(u'@', -1);
}

} // namespace

TCurlHandle::TCurlHandle(const THttpTransfer& transfer, TCurlSchemes schemes)
{
    if (!FHandle)
        RaiseHttpError(HttpError::Internal, "Error opening request");
    Set(CURLOPT_NOSIGNAL, 1L);
    // Without this, giving up would wait for a name look-up that is still running.
    Set(CURLOPT_QUICK_EXIT, 1L);
    Set(CURLOPT_PROTOCOLS_STR, "http,https");
    Set(CURLOPT_PATH_AS_IS, 1L);
    SetText(CURLOPT_URL, transfer.Url);
    // Both are set even when empty, or libcurl would consult the process's environment.
    SetText(CURLOPT_PROXY, ProxyWithCredentials(transfer));
    Set(CURLOPT_NOPROXY, "");
    Set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    Set(CURLOPT_CONNECTTIMEOUT_MS, long(CurlMilliseconds(transfer.ConnectionTimeout)));
    SetMethod(transfer);
    SetHeaders(transfer.Headers);
    SetAuthentication(transfer, schemes);
    SetConnection(transfer.Connection);
    if (transfer.OnStatus) {
        Set(CURLOPT_DEBUGFUNCTION, OnDebug);
        Set(CURLOPT_DEBUGDATA, &transfer.OnStatus);
        Set(CURLOPT_VERBOSE, 1L);
    }
}

void TCurlHandle::SetText(CURLoption option, const QString& text)
{
    Set(option, ToUtf8(text).constData());
}

void TCurlHandle::SetMethod(const THttpTransfer& transfer)
{
    if (transfer.Method == THttpMethod::GET)
        return;
    if (transfer.Method == THttpMethod::HEAD) {
        Set(CURLOPT_NOBODY, 1L);
        return;
    }
    SetText(CURLOPT_CUSTOMREQUEST, HttpMethodToString(transfer.Method));
    if (transfer.Method == THttpMethod::DELETE && !transfer.Body)
        return;
    Set(CURLOPT_POST, 1L);
    Set(CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(transfer.Body ? transfer.Body->Size() : 0));
}

void TCurlHandle::SetHeaders(const QStringList& lines)
{
    // To libcurl "Name;" is a header without a value, and "Name:" keeps it from sending its own of that name.
    for (const QString& line : lines)
        AddHeader(IsBlank(line.section(u':', 1)) ? line.section(u':', 0, 0) + u';' : line);
    for (const QString& implicit : {u"Accept:"_s, u"Content-Type:"_s, u"Expect:"_s}) {
        if (std::ranges::none_of(lines, [&](const QString& line) { return StartsText(implicit, line); }))
            AddHeader(implicit);
    }
    Set(CURLOPT_HTTPHEADER, FHeaders.get());
}

void TCurlHandle::AddHeader(const QString& line)
{
    curl_slist* list = curl_slist_append(FHeaders.get(), ToUtf8(line).constData());
    if (!list)
        throw std::bad_alloc();
    if (!FHeaders)
        FHeaders.reset(list);
}

void TCurlHandle::SetAuthentication(const THttpTransfer& transfer, TCurlSchemes schemes)
{
    // CURLAUTH_ONLY makes libcurl wait for the challenge even when there is but one scheme.
    if (schemes.Server != 0) {
        Set(CURLOPT_HTTPAUTH, schemes.Server | CURLAUTH_ONLY);
        SetText(CURLOPT_USERNAME, transfer.Credentials.UserName);
        SetText(CURLOPT_PASSWORD, transfer.Credentials.Password);
    }
    Set(CURLOPT_PROXYAUTH, schemes.Proxy | CURLAUTH_ONLY);
}

void TCurlHandle::SetConnection(const THttpConnectionOptions& options)
{
    Set(CURLOPT_HTTP_VERSION, long(options.UseHttp2 ? CURL_HTTP_VERSION_2TLS : CURL_HTTP_VERSION_1_1));
    Set(CURLOPT_SSLVERSION, VersionRange(options.TlsVersions));
    Set(CURLOPT_SSL_CTX_FUNCTION, PrepareContext);
    Set(CURLOPT_SSL_CTX_DATA, const_cast<THttpConnectionOptions*>(&options));
    Set(CURLOPT_SSL_VERIFYPEER, options.VerifyCertificate ? 1L : 0L);
    Set(CURLOPT_SSL_VERIFYHOST, options.VerifyCertificate ? 2L : 0L);
    Set(CURLOPT_SSL_VERIFYSTATUS, options.CheckRevocation ? 1L : 0L);
    // The server's roots come from the context's shared store, so libcurl reads no file of its own for them, and
    // leaves the store as it is.
    Set(CURLOPT_SSL_OPTIONS, long(CURLSSLOPT_NO_PARTIALCHAIN));
    Set(CURLOPT_CAINFO, static_cast<const char*>(nullptr));
    Set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    if (!options.TrustedFile.isEmpty())
        SetText(CURLOPT_PROXY_CAINFO, options.TrustedFile);
    if (!options.TrustedFolder.isEmpty())
        SetText(CURLOPT_PROXY_CAPATH, options.TrustedFolder);
}

int CurlMilliseconds(TMilliseconds timeout)
{
    return int(std::min<std::int64_t>(timeout.count(), std::numeric_limits<int>::max()));
}

} // namespace Quillax
