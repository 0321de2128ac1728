#pragma once

#include "Platform/Base/Object.h"
#include "Platform/Text/Encoding.h"
#include "Platform/Text/StringList.h"
#include "http/Types.h"

#include <functional>
#include <vector>

namespace Quillax {

class THttpClient;
class TStream;
class TUriImpl;

/// How a body goes into `SaveAsFile`.
struct THttpSaving {
    /// Into a temporary file beside the target, which takes the target's place only when the status is below 400
    /// and the body came whole. Otherwise the target stays as it was.
    bool WhenComplete = false;
    /// With `WhenComplete`: false refuses to replace a file that exists by then.
    bool MayReplace = true;
};

/// Sees a request on its way, on the thread that sends it.
struct THttpObserver {
    /// Each redirect that the server answers with, followed or not: the URL that it leads to.
    std::function<void(const QString& url)> Redirected;
    /// What the transport says of resolving, connecting, TLS and closing; never a header.
    std::function<void(const QString& text)> Status;
    /// The body of the response on its way: once its head is in, with nothing received, and after each piece. The
    /// length is the one that the server announced, or -1.
    std::function<void(std::int64_t received, std::int64_t announced)> Received;
};

/// What one HTTP request needs. It always goes to its client's host: of its own URI only the path and the query count.
/// The lists hold name=value lines whose names ignore case, and setting an empty value removes the entry.
class TRequest : public TObject {
public:
    /// Shares the URI, and copies its query into the parameters.
    TRequest(const THttpClient& client, TRef<TUriImpl> uri);
    /// The resource replaces the path of the client's URI, unless it begins with "?".
    TRequest(const THttpClient& client, const QString& resource);

    THttpMethod HttpMethod = THttpMethod::GET;
    TStringList Headers;
    /// The query of a GET; for the other methods the form, unless there is a body.
    TStringList Parameters;
    /// Values for "{name}" in the path of a GET.
    TStringList UrlSegments;
    /// The file that takes the response's body in place of memory. It is emptied before the request is sent.
    QString SaveAsFile;
    THttpSaving Saving;
    /// The transfer ends once the head of the response is in, and the body is neither read nor kept: for a request
    /// that only checks that the URL answers.
    bool DiscardBody = false;
    /// When set, takes the body piece by piece, in place of memory and `SaveAsFile`; `MaxResponseSize` still bounds it.
    std::function<void(QByteArrayView bytes)> TakeBody;
    THttpObserver Observer;
    bool FollowRedirects = true;
    /// Also follow a redirect from HTTPS to HTTP.
    bool AllowHttpDowngrade = false;
    /// In milliseconds, 0 for none; they start as the client's.
    int ConnectionTimeout;
    int SendTimeout;
    int ResponseTimeout;

    QString GetAccept() const { return Headers.Value(u"Accept"); }
    void SetAccept(const QString& value) { WithAccept(value); }
    QString GetAcceptCharSet() const { return Headers.Value(u"Accept-Charset"); }
    void SetAcceptCharSet(const QString& value) { WithAcceptCharSet(value); }
    QString GetAcceptEncoding() const { return Headers.Value(u"Accept-Encoding"); }
    void SetAcceptEncoding(const QString& value) { WithAcceptEncoding(value); }
    QString GetAcceptLanguage() const { return Headers.Value(u"Accept-Language"); }
    void SetAcceptLanguage(const QString& value) { WithAcceptLanguage(value); }
    QString GetContentType() const { return Headers.Value(u"Content-Type"); }
    void SetContentType(const QString& value) { WithContentType(value); }

    /// The absolute path. The setter takes it without the leading "/".
    QString GetResource() const;
    void SetResource(const QString& value);

    TRequest& WithHeader(const QString& name, const QString& value);
    TRequest& WithAccept(const QString& value) { return WithHeader("Accept", value); }
    TRequest& WithAcceptCharSet(const QString& value) { return WithHeader("Accept-Charset", value); }
    TRequest& WithAcceptEncoding(const QString& value) { return WithHeader("Accept-Encoding", value); }
    TRequest& WithAcceptLanguage(const QString& value) { return WithHeader("Accept-Language", value); }
    TRequest& WithContentType(const QString& value, const QString& charSet = {});
    TRequest& WithParameter(const QString& name, const QString& value);
    TRequest& AddUrlSegement(const QString& name, const QString& value);
    /// The field name defaults to the file's name. The file is not touched until the body is built.
    TRequest& WithFile(const QString& filePath, const QString& fieldName = {}, const QString& contentType = {});
    TRequest& WithBody(const QString& text, TEncoding encoding = TEncoding::Utf8);
    TRequest& WithBody(std::shared_ptr<TStream> stream, std::optional<TEncoding> encoding = {});
    TRequest& WillSaveAsFile(const QString& fileName);
    TRequest& WillFollowRedirects();
    TRequest& WillNotFollowRedirects();
    /// Sends the parameters as a multipart body even without files.
    TRequest& ForceFormData(bool value = true);

    /// At position 0; null for a GET or HEAD and when there is nothing to send. It is built once, which also sets the
    /// content type, and later changes to the parameters and files do not reach it.
    TStream* GetBody();
    std::int64_t GetContentLength();
    /// The name of the body's encoding; empty when it has none.
    QString GetCharSet() const;

    /// What the request line asks for: the resource and, for a GET, its segments and query.
    QString GetTarget() const;

private:
    struct TFile {
        QString FieldName;
        QString Path;
        QString ContentType;
    };

    void BuildMultipartBody();

    TRef<TUriImpl> FURI;
    std::vector<TFile> FFiles;
    std::shared_ptr<TStream> FContent;
    std::optional<TEncoding> FEncoding;
    bool FForceFormData = false;
};

using IHttpRequest = TRequest;

} // namespace Quillax
