#pragma once

#include "yaml/Collections.h"
#include "yaml/Options.h"
#include "yaml/TextWriter.h"

namespace Quillax {

/// Writes values as JSON. A set is an array, and a float that is no number is null.
class TJSONWriterImpl {
public:
    TJSONWriterImpl(const TYAMLEmitOptions& options, TYAMLWriter& writer) : FOptions(options), FWriter(writer) {}

    void WriteValue(TYAMLValue& value, int depth = 0);

private:
    void WriteCollection(TYAMLCollection& collection, int depth);
    void WriteNewlineAndIndent(int depth);

    const TYAMLEmitOptions FOptions;
    TYAMLWriter& FWriter;
};

} // namespace Quillax
