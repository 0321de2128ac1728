#pragma once

#include "Platform/Text/Encoding.h"
#include "Platform/Text/Text.h"

namespace Quillax {

class TStream;

/// Where the YAML and JSON writers put their text.
class TYAMLWriter {
public:
    virtual ~TYAMLWriter() = default;

    virtual void Write(const TTextArg& text) = 0;
    void WriteLine(const TTextArg& text = u"");

    QString NewLine = CRLF;
};

class TYAMLStringWriter : public TYAMLWriter {
public:
    void Write(const TTextArg& text) override { FText += text.View(); }
    const QString& ToString() const { return FText; }

private:
    QString FText;
};

/// Encodes into a buffer, so that the stream sees few, large writes. Call `Flush` at the end, since it may raise.
class TYAMLStreamWriter : public TYAMLWriter {
public:
    /// The mark is written only at the start of a stream.
    explicit TYAMLStreamWriter(TStream& stream, bool writeBOM = false, TEncoding encoding = TEncoding::Utf8);

    void Write(const TTextArg& text) override;
    void Flush();

private:
    TStream& FStream;
    TEncoding FEncoding;
    QByteArray FBuffer;
};

} // namespace Quillax
