#pragma once

#include "Core/Interfaces/Forward.h"

namespace Quillax {

class TStream;

/// Reads projects in the text format. Syntax errors raise one exception that lists them by line and column.
class TDSLReader {
public:
    /// Reads the rest of the stream, by its byte-order mark, and as UTF-8 without one.
    TRef<IJQProject> ReadProject(TStream& stream) const;
    TRef<IJQProject> ReadProjectFile(const QString& fileName) const;
};

using IDSLReader = TDSLReader;

struct TDSLReaderFactory {
    static IDSLReader CreateReader() { return {}; }
};

} // namespace Quillax
