#pragma once

#include "Core/Serialization/ObjectWriter.h"
#include "Platform/Text/Encoding.h"

namespace Quillax {

class TStream;

/// Writes projects in the text format, behind the encoding's byte-order mark. A failure raises with the type names
/// that lead to the object at fault, and nothing is written.
class TDSLWriter : private TObjectWriter {
public:
    void WriteProject(IJQProject& project, TStream& stream, TEncoding encoding);
    void WriteProjectFile(IJQProject& project, const QString& fileName, TEncoding encoding);

private:
    QByteArray BytesOf(IJQProject& project, TEncoding encoding);
    void WriteFramed(ISerializable& object) override;
    void WriteProperty(const TPropertyInfo& property, const QString& text) override;
    bool OmitsEmpty(TCustomPropType) const override { return true; }
    void WriteCustomProperty(const QString& name, TCustomPropType type, const QString& text) override;
    void WriteScript(const QString& name, const QString& script);
    void WriteValue(const QString& name, const QString& text);
    /// Indents a new line, and gives the text to append its content to.
    QString& StartLine(qsizetype extraIndent = 0);

    QString FText;
    int FIndent = 0;
};

using IDSLWriter = TDSLWriter;

struct TDSLWriterFactory {
    static IDSLWriter CreateWriter() { return {}; }
};

} // namespace Quillax
