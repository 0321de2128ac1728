/*
 * Receives a response and keeps its body in memory, in a file, in a replacement for a file, or
 * hands it to a callback. The constructor picks the destination, which DiscardBody and SendBodyTo
 * can change before the body arrives. SetHeaders and Announce serve the head, WriteBuffer takes
 * each piece, and FinalizeContent has to follow the last one, as it writes out what is still
 * pending. The text and the size can be read afterwards only from a body in memory.
 */
#include "http/Response.h"

#include "Platform/Files/PathText.h"
#include "Platform/Files/SafeReplace.h"
#include "Platform/Text/Encoding.h"
#include "Platform/Text/LibraryErrors.h"
#include "http/Errors.h"
#include "http/Status.h"
#include "http/Transport.h"

namespace Quillax {
namespace {

std::unique_ptr<TStream> CreateBodyStream(const QString& fileName)
{
    if (fileName.isEmpty())
        return std::make_unique<TMemoryStream>();
    const TPath path(fileName);
    ForceDirectories(path.Parent());
    // Opening empties an existing file, even if no body ever comes.
    return std::make_unique<TFileStream>(path, TOpenMode::Create);
}

/// The server may name the file, but not the place where it goes.
QString NameInsideFolder(const QString& proposed)
{
    // "../../x" is cut down to "x". A name of only dots would still lead to a folder, and a NUL
    // would end the path early for the system.
    const QString name = ExtractFileName(proposed);
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(u'\0'))
        throw EArgumentException(
            "Filename parameter is empty and content-disposition header did not provide a filename");
    return name;
}

/// "16 MiB", or in bytes where that would not be exact.
QString SizeText(std::int64_t bytes)
{
    constexpr std::int64_t MiB = 1 << 20;
    // 16777216 gives "16 MiB", and 1500 gives "1500 bytes".
    return bytes % MiB == 0 ? QString::number(bytes / MiB) + " MiB" : QString::number(bytes) + " bytes";
}

void WriteFile(const TPath& path, TStream& content)
{
    TFileReplacement file(path);
    content.SetPosition(0);
    // If the copy throws, Commit is not reached and the target keeps its old content.
    file.Stream().CopyFrom(content);
    file.Commit();
}

} // namespace

THttpResponse::THttpResponse(int statusCode, const QString& errorMessage, const QString& headers,
                             const QString& fileName, THttpSaving saving)
    : StatusCode(statusCode), Headers(ParseHeaders(headers)), FErrorMessage(errorMessage), FFileName(fileName)
{
    // Either FStream or FReplacement is set from here on, not both. WhenComplete means nothing
    // without a file name.
    if (fileName.isEmpty() || !saving.WhenComplete) {
        FStream = CreateBodyStream(fileName);
        return;
    }
    const TPath path(fileName);
    ForceDirectories(path.Parent());
    FReplacement = std::make_unique<TFileReplacement>(
        path, TReplaceOptions{.Existing = saving.MayReplace ? TExisting::Replace : TExisting::Refuse});
}

THttpResponse::~THttpResponse()
{
    // A body that ended in a failure is in its file as far as it came, as it would be without the pieces.
    if (FStream && !FPending.isEmpty()) {
        // An exception that left the destructor would end the program. Pending bytes of a
        // replacement are simply dropped, as its file will not be used.
        try {
            FStream->WriteBytes(FPending);
        } catch (const std::exception&) { // A full disk, say: the failure at hand is the one to report.
        }
    }
}

QString THttpResponse::HttpResultString() const
{
    return HttpStatusText(StatusCode);
}

QString THttpResponse::GetErrorMessage() const
{
    // The given message comes first; the text of the status stands in for it only when the request
    // failed.
    return !FErrorMessage.isEmpty() || IsSuccess() ? FErrorMessage : HttpResultString();
}

QString THttpResponse::ProposedFileName() const
{
    return FContentDisposition ? FContentDisposition->GetFileName() : QString();
}

QString THttpResponse::GetFileName() const
{
    return FFileName.isEmpty() ? ProposedFileName() : FFileName;
}

QString THttpResponse::GetResponse() const
{
    // A body saved to a file gives an empty text, because FinalizeContent has let go of the
    // stream.
    if (!FStream || !GetIsStringResponse())
        return {};
    FStream->SetPosition(0);
    return FromUtf8(FStream->ReadToEnd());
}

std::int64_t THttpResponse::GetContentLength() const
{
    return FStream ? FStream->Size() : 0;
}

void THttpResponse::SaveTo(const QString& directory, const QString& fileName) const
{
    // Only a name from the server is cut down to its last part; the caller's own may hold folders.
    // A refused name throws before any folder is made.
    const TPath target = fileName.isEmpty() ? TPath(directory) / NameInsideFolder(ProposedFileName())
                                            : TPath(CombinePath(directory, fileName));
    if (!directory.isEmpty())
        ForceDirectories(directory);
    if (FStream) {
        WriteFile(target, *FStream);
    } else if (!IsSameFile(FFileName, target)) {
        // The body is already in its own file, so it is copied from there. When that is the target
        // itself, nothing is left to do.
        TFileStream saved(FFileName);
        WriteFile(target, saved);
    }
}

void THttpResponse::DiscardBody()
{
    // Without a destination, WriteBuffer ignores the pieces and neither counts nor limits them.
    FStream.reset();
}

void THttpResponse::SendBodyTo(std::function<void(QByteArrayView bytes)> take)
{
    FStream.reset();
    FTake = std::move(take);
}

void THttpResponse::Announce(std::int64_t length) const
{
    // Fails before any of the body is taken. An unknown length of -1 passes, and WriteBuffer finds
    // the excess later. A limit of 0 means none.
    if ((FStream || FReplacement || FTake) && MaxResponseSize > 0 && length > MaxResponseSize)
        RaiseTooLarge();
}

void THttpResponse::RaiseTooLarge() const
{
    throw EHttpClientException("The answer is larger than " + SizeText(MaxResponseSize), HttpError::ResponseTooLarge);
}

void THttpResponse::SetHeaders(const QString& rawHeaders)
{
    // Adds to the headers that the constructor parsed and does not clear them.
    Headers.AddStrings(ParseHeaders(rawHeaders));
    if (const int index = Headers.IndexOfName(u"Content-Disposition"); index >= 0)
        FContentDisposition = Create<TContentDisposition>(Headers.ValueFromIndex(index));
}

void THttpResponse::SetContent(TStream& stream)
{
    if (!FStream)
        return;
    // Copies a whole body at once, past the limit and the count that WriteBuffer keeps.
    FStream->CopyFrom(stream);
    FStream->SetPosition(0);
}

void THttpResponse::WriteBuffer(QByteArrayView bytes)
{
    TStream* stream = FReplacement ? &FReplacement->Stream() : FStream.get();
    if (!stream && !FTake)
        return;
    // Tested before the piece is stored, so the limit is never passed: with 90 of 100 bytes in, 10
    // more are taken and 11 raise.
    if (MaxResponseSize > 0 && FTotalBytesReceived + bytes.size() > MaxResponseSize)
        RaiseTooLarge();
    if (FTake) {
        FTake(bytes);
    } else if (FFileName.isEmpty()) {
        stream->WriteBytes(bytes);
    } else {
        // Small pieces are gathered into larger writes; a rest below HttpBodyPiece waits for
        // FinalizeContent.
        FPending.append(bytes);
        // The transport may hand the body over in smaller pieces than it reads.
        if (FPending.size() >= HttpBodyPiece)
            WritePending();
    }
    FTotalBytesReceived += bytes.size();
}

void THttpResponse::WritePending()
{
    TStream* stream = FReplacement ? &FReplacement->Stream() : FStream.get();
    if (stream && !FPending.isEmpty())
        stream->WriteBytes(FPending);
    FPending.resize(0); // Keeps the room for the next piece.
}

void THttpResponse::FinalizeContent()
{
    // Has to come first, or the file would be committed or closed without its last bytes.
    WritePending();
    if (FReplacement) {
        // A status of 399 still replaces the target; from 400 on the replacement is dropped and
        // the target stays.
        if (StatusCode < HttpStatus::BadRequest)
            FReplacement->Commit();
        FReplacement.reset();
    } else if (!FFileName.isEmpty())
        FStream.reset();
    else if (FStream)
        FStream->SetPosition(0);
}

} // namespace Quillax
