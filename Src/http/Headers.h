#pragma once

#include "Platform/Base/Object.h"
#include "Platform/Text/StringList.h"

namespace Quillax {

/// A block of received headers as name=value lines, in their order. The status line is left out.
TStringList ParseHeaders(const QString& rawHeaders);

/// "Name: value". Raises `EHttpClientException` when either side could end the header or begin another.
QString HeaderLine(const QString& name, const QString& value);

/// The parameters after the first ";" of a header's value, without their quotes. Of two with one name the first counts.
TNameMap<QString> HeaderParameters(const QString& value);

/// A Content-Disposition header, read by RFC 6266.
class TContentDisposition : public TObject {
public:
    explicit TContentDisposition(const QString& headerValue);

    const QString& GetDispositionType() const { return FDisposition; }
    /// As the server gave it, so it may hold a path.
    const QString& GetFileName() const { return FFileName; }

private:
    QString FDisposition;
    QString FFileName;
};

using IContentDisposition = TContentDisposition;

} // namespace Quillax
