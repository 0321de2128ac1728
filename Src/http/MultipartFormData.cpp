/*
 * Builds a form body in memory, part by part. Each part is opened by BeginPart, which leaves its
 * header block open; the caller adds further headers, the blank line and the content. Generate
 * writes the closing boundary and gives the stream away, after which the null stream trips the
 * Assert in WriteLine.
 */
#include "http/MultipartFormData.h"

#include "Platform/Files/FileStatus.h"
#include "Platform/Files/Stream.h"
#include "Platform/Text/Encoding.h"
#include "Platform/Text/Guid.h"
#include "Platform/Text/LibraryErrors.h"
#include "Platform/Text/Text.h"
#include "http/Headers.h"
#include "http/MediaTypes.h"

namespace Quillax {
namespace {

QString NewBoundary()
{
    const QString dashes(11, u'-');
    return dashes + NewGuidText().remove(u'{').remove(u'}').remove(u'-') + dashes;
}

/// Escapes as browsers do, so that no name can end its header.
QString Quoted(QString name)
{
    return u'"' + name.replace(u'"', "%22").replace(u'\r', "%0D").replace(u'\n', "%0A") + u'"';
}

} // namespace

TMultipartFormData::TMultipartFormData() : FDataStream(std::make_unique<TMemoryStream>()), FBoundary(NewBoundary()) {}

// Defined here because the header only declares TStream, and the unique_ptr needs the whole type
// to delete it.
TMultipartFormData::~TMultipartFormData() = default;

void TMultipartFormData::AddField(const QString& name, const QString& value)
{
    BeginPart(name);
    WriteLine();
    WriteLine(value);
}

void TMultipartFormData::AddFile(const QString& fieldName, const QString& filePath, const QString& contentType)
{
    const TPath path(filePath);
    if (!FileExists(path))
        throw EArgumentException("File not found: " + filePath);
    TFileStream file(path);
    // Only the path's name is sent, not the folders that the caller gave.
    AddStream(fieldName, file, path.Name(), contentType);
}

void TMultipartFormData::AddStream(const QString& fieldName, TStream& stream, const QString& fileName,
                                   const QString& contentType)
{
    // Made before the part begins, so that a failure here leaves no half-written part in the body.
    const QString typeLine = HeaderLine("Content-Type", contentType.isEmpty() ? MediaTypeOf(fileName) : contentType);
    BeginPart(fieldName, fileName);
    WriteLine(typeLine);
    WriteLine();
    stream.SetPosition(0);
    FDataStream->CopyFrom(stream);
    // This line break belongs to the boundary that follows, not to the content, so the file's
    // bytes arrive unchanged.
    WriteLine();
}

std::unique_ptr<TStream> TMultipartFormData::Generate()
{
    WriteLine("--" + FBoundary + "--");
    FDataStream->SetPosition(0);
    return std::move(FDataStream);
}

void TMultipartFormData::BeginPart(const QString& fieldName, const QString& fileName)
{
    QString disposition = "Content-Disposition: form-data; name=" + Quoted(fieldName);
    // Without a file name the part is a plain field.
    if (!fileName.isEmpty())
        disposition += "; filename=" + Quoted(fileName);
    WriteLine("--" + FBoundary);
    WriteLine(disposition);
}

void TMultipartFormData::WriteLine(const QString& line)
{
    Assert(FDataStream != nullptr, "The multipart body has already been generated");
    FDataStream->WriteBytes(ToUtf8(line + CRLF));
}

} // namespace Quillax
