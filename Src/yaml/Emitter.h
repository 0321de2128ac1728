#pragma once

#include "yaml/Document.h"
#include "yaml/TextWriter.h"

namespace Quillax {

/// Writes values and documents as YAML. Indentation is passed along as a number of blanks.
class TYAMLWriterImpl {
public:
    TYAMLWriterImpl(const TYAMLEmitOptions& options, TYAMLWriter& writer) : FOptions(options), FWriter(writer) {}

    void WriteDocument(const TYAMLDocument& document);
    void WriteValue(TYAMLValue& value, int indent = 0);

private:
    void WriteMapping(TYAMLMapping& mapping, int indent);
    void WriteItems(TYAMLSequence& items, int indent);
    void WriteItemMapping(TYAMLMapping& mapping, int indent);
    /// A key and its value, which goes on at `innerIndent` where it needs lines of its own.
    void WriteEntry(const QString& start, const QString& key, TYAMLValue& value, bool tagged, int innerIndent);
    /// A scalar or a flow collection, after what its line starts with.
    void WriteInline(const QString& start, TYAMLValue& value, int blockIndent);
    bool TakesBlockScalar(const TYAMLValue& value) const;
    bool TakesFlowStyle(TYAMLValue& value) const;
    QString FlowText(TYAMLValue& value) const;
    QString FormatScalar(const TYAMLValue& value) const;

    const TYAMLEmitOptions FOptions;
    TYAMLWriter& FWriter;
};

} // namespace Quillax
