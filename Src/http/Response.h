#pragma once

#include "http/Headers.h"
#include "http/Request.h"

namespace Quillax {

class TFileReplacement;
class TStream;

/// The answer to a request, whatever its status. Its body is in memory, or in the file that the request named.
class THttpResponse : public TObject {
public:
    /// A file name creates or empties that file, with its missing folders, to take the body; unless `saving` has it
    /// replaced only by a complete body, at `FinalizeContent`.
    explicit THttpResponse(int statusCode = 0, const QString& errorMessage = {}, const QString& headers = {},
                           const QString& fileName = {}, THttpSaving saving = {});
    ~THttpResponse() override;

    int StatusCode;
    /// Name=value lines. A header that came twice has two.
    TStringList Headers;

    bool IsSuccess() const { return StatusCode >= 200 && StatusCode <= 299; }
    QString HttpResultString() const;
    /// The text given at creation; else the status's text, unless it is a success.
    QString GetErrorMessage() const;

    QString GetContentType() const { return Headers.Value(u"Content-Type"); }
    /// Null without that header.
    const TRef<IContentDisposition>& GetContentDisposition() const { return FContentDisposition; }
    /// The file that took the body, else the name that the server proposes.
    QString GetFileName() const;
    /// False when the server proposes a file name.
    bool GetIsStringResponse() const { return ProposedFileName().isEmpty(); }

    /// The body as UTF-8 text. Empty when it is no string response, or went to a file.
    QString GetResponse() const;
    /// Null, and the length 0, when the body went to a file.
    TStream* GetResponseStream() const { return FStream.get(); }
    std::int64_t GetContentLength() const;
    /// Writes the body to a file in `directory`, by default under the last component of the proposed name.
    void SaveTo(const QString& directory, const QString& fileName = {}) const;

    // For the client, which fills the response.

    /// In bytes, 0 for none. `WriteBuffer` raises beyond it.
    std::int64_t MaxResponseSize = 0;

    /// Of a response kept in memory: from now on the body is dropped as it comes, and the response has no stream.
    void DiscardBody();
    /// Of a response kept in memory: the body goes to `take` as it comes, and the response has no stream.
    void SendBodyTo(std::function<void(QByteArrayView bytes)> take);
    /// The length that the server announced for the body, -1 for none. Raises before any of a body that is kept is
    /// read, where it would go beyond `MaxResponseSize`.
    void Announce(std::int64_t length) const;
    void SetHeaders(const QString& rawHeaders);
    void SetContent(TStream& stream);
    void WriteBuffer(QByteArrayView bytes);
    /// Writes what `WriteBuffer` still holds of a body that goes to a file.
    void WritePending();
    /// The whole body is there: a file that is replaced only by a complete body is replaced now, if the status is
    /// below 400.
    void FinalizeContent();

private:
    QString ProposedFileName() const;
    [[noreturn]] void RaiseTooLarge() const;

    const QString FErrorMessage;
    const QString FFileName;
    std::unique_ptr<TFileReplacement> FReplacement;
    std::unique_ptr<TStream> FStream;
    std::function<void(QByteArrayView bytes)> FTake;
    TRef<IContentDisposition> FContentDisposition;
    std::int64_t FTotalBytesReceived = 0;
    /// Of a body that goes to a file: what came since the last piece was written.
    QByteArray FPending;
};

using IHttpResponse = THttpResponse;
using IHttpResponseInternal = THttpResponse;

} // namespace Quillax
