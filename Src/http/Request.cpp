/*
 * Collects what one request needs and turns it into a request target and a body. For a query
 * method, GetTarget puts the segments and parameters into the target and GetBody gives null; for
 * the others the target is the bare path and the parameters go into the body. GetBody picks the
 * explicit body first, then a multipart form, then a URL-encoded one, and keeps what it built in
 * FContent.
 */
#include "http/Request.h"

#include "Platform/Files/PathText.h"
#include "Platform/Files/Stream.h"
#include "Platform/Text/LibraryErrors.h"
#include "http/HttpClient.h"
#include "http/MultipartFormData.h"
#include "http/UrlEncoding.h"

namespace Quillax {
namespace {

TRef<IUri> UriOf(const IUri& base, const QString& resource)
{
    QString text = base.GetBaseUriString();
    // "?q=1" keeps the path of the base, while "a" and "/a" both replace it with "/a".
    if (resource.startsWith(u'?'))
        text += base.GetAbsolutePath();
    else if (!resource.startsWith(u'/'))
        text += u'/';
    QString error;
    auto uri = TUriFactory::TryParseWithError(text + resource, error);
    if (!uri)
        throw EArgumentException("Invalid Uri : " + error);
    return uri;
}

QString CharSetName(TEncoding encoding)
{
    switch (encoding) {
    case TEncoding::Ascii:
        return "us-ascii";
    case TEncoding::Utf16LE:
        return "utf-16le";
    case TEncoding::Utf16BE:
        return "utf-16be";
    case TEncoding::Windows1252:
        return "windows-1252";
    default:
        return "utf-8";
    }
}

} // namespace

TRequest::TRequest(const THttpClient& client, TRef<IUri> uri)
    : ConnectionTimeout(client.ConnectionTimeout), SendTimeout(client.SendTimeout),
      ResponseTimeout(client.ResponseTimeout), FURI(std::move(uri))
{
    // Decoded here because GetTarget encodes the parameters again; otherwise "%20" would go out as
    // "%2520".
    for (const TQueryParam& parameter : FURI->QueryParams)
        WithParameter(UrlDecode(parameter.Name), UrlDecode(parameter.Value));
}

TRequest::TRequest(const THttpClient& client, const QString& resource)
    : TRequest(client, UriOf(*client.GetUri(), resource))
{}

QString TRequest::GetResource() const
{
    return FURI->GetAbsolutePath();
}

void TRequest::SetResource(const QString& value)
{
    // The URI may be shared with the caller, who then sees the new path too. The parameters stay
    // as they were.
    FURI->Path = value;
}

TRequest& TRequest::WithHeader(const QString& name, const QString& value)
{
    Headers.SetValue(name, value);
    return *this;
}

TRequest& TRequest::WithContentType(const QString& value, const QString& charSet)
{
    return WithHeader("Content-Type", charSet.isEmpty() ? value : value + "; charset=" + charSet);
}

TRequest& TRequest::WithParameter(const QString& name, const QString& value)
{
    Parameters.SetValue(name, value);
    return *this;
}

TRequest& TRequest::AddUrlSegement(const QString& name, const QString& value)
{
    UrlSegments.SetValue(name, value);
    return *this;
}

TRequest& TRequest::WithFile(const QString& filePath, const QString& fieldName, const QString& contentType)
{
    FFiles.push_back({fieldName.isEmpty() ? ExtractFileName(filePath) : fieldName, filePath, contentType});
    return *this;
}

TRequest& TRequest::WithBody(const QString& text, TEncoding encoding)
{
    // Encoded at once, so the bytes and the name from GetCharSet agree.
    return WithBody(std::make_shared<TMemoryStream>(Encode(text, encoding)), encoding);
}

TRequest& TRequest::WithBody(std::shared_ptr<TStream> stream, std::optional<TEncoding> encoding)
{
    FContent = std::move(stream);
    // A stream given without an encoding also clears that of an earlier body.
    FEncoding = encoding;
    return *this;
}

TRequest& TRequest::WillSaveAsFile(const QString& fileName)
{
    SaveAsFile = fileName;
    return *this;
}

TRequest& TRequest::WillFollowRedirects()
{
    FollowRedirects = true;
    return *this;
}

TRequest& TRequest::WillNotFollowRedirects()
{
    FollowRedirects = false;
    return *this;
}

TRequest& TRequest::ForceFormData(bool value)
{
    FForceFormData = value;
    return *this;
}

TStream* TRequest::GetBody()
{
    if (IsQueryMethod(HttpMethod))
        return nullptr;
    // A body that was already sent or measured is rewound, not built again. This also keeps the
    // boundary in the Content-Type header the same as the one in the body.
    if (FContent)
        FContent->SetPosition(0);
    else if (!FFiles.empty() || FForceFormData)
        BuildMultipartBody();
    else if (!Parameters.IsEmpty())
        WithContentType("application/x-www-form-urlencoded").WithBody(EncodeParameters(Parameters));
    return FContent.get();
}

void TRequest::BuildMultipartBody()
{
    // When a file is missing, AddFile throws before FContent is set, so a later call starts over
    // with a new form.
    const auto form = TMultipartFormDataFactory::Create();
    for (int i = 0; i < Parameters.Count(); ++i)
        form->AddField(Parameters.Name(i), Parameters.ValueFromIndex(i));
    for (const TFile& file : FFiles)
        form->AddFile(file.FieldName, file.Path, file.ContentType);
    // Replaces any content type set before, since the receiver needs this form's boundary to split
    // the body.
    WithContentType(form->GetContentType()).WithBody(form->Generate());
}

std::int64_t TRequest::GetContentLength()
{
    // Measuring builds the body, and so can change the Content-Type header: read the headers after
    // this call.
    TStream* body = GetBody();
    return body ? body->Size() : 0;
}

QString TRequest::GetCharSet() const
{
    return FEncoding ? CharSetName(*FEncoding) : QString();
}

QString TRequest::GetTarget() const
{
    QString target = GetResource();
    if (!IsQueryMethod(HttpMethod))
        return target;
    // With id=7 and the parameter q=a, "/u/{id}" becomes "/u/7?q=a". The values go into the path
    // as they are; only the query is encoded here.
    for (int i = 0; i < UrlSegments.Count(); ++i)
        target = ReplaceText(target, QString(u'{' + UrlSegments.Name(i) + u'}'), UrlSegments.ValueFromIndex(i));
    return Parameters.IsEmpty() ? target : target + u'?' + EncodeParameters(Parameters);
}

} // namespace Quillax
