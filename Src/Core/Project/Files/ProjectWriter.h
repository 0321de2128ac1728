#pragma once

#include "Core/Interfaces/Forward.h"
#include "Platform/Text/Encoding.h"

namespace Quillax {

class TStream;

/// What `FileEncoding` names: UTF-16 unless the host has chosen UTF-8.
TEncoding GetDefaultFileEncoding();

/// Writes one format. A save that fails raises, and leaves the file as it was. Only the text format heeds `encoding`:
/// the XML formats follow `FileEncoding`.
class IProjectWriter : public virtual IInterface {
public:
    virtual void WriteToFile(IJQProject& project, const QString& fileName, TEncoding encoding) = 0;
    /// A stream is never zipped.
    virtual void WriteToStream(IJQProject& project, TStream& stream, bool prettyFormat, TEncoding encoding) = 0;
};

struct TProjectWriterFactory {
    /// Chooses by the extension alone. An old or unknown one gets the text format.
    static TRef<IProjectWriter> CreateWriter(const QString& fileName);
};

} // namespace Quillax
