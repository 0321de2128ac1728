#pragma once

#include "Platform/Text/Encoding.h"
#include "Platform/Text/Text.h"

#include <memory>

namespace Quillax {

class TPath;
class TStream;

/// Where the YAML and JSON writers put their text.
class TYAMLWriter {
public:
    virtual ~TYAMLWriter() = default;

    virtual void Write(const TTextArg& text) = 0;
    void WriteLine(const TTextArg& text = u"");
    virtual void Flush() {}
    virtual void Close() { Flush(); }

    QString NewLine = CRLF;
};

class TYAMLStringWriter : public TYAMLWriter {
public:
    void Write(const TTextArg& text) override { FText += text.View(); }
    const QString& ToString() const { return FText; }

private:
    QString FText;
};

/// Encodes into a buffer, so that the stream sees few, large writes. End with `Close`: the destructor closes too, but
/// cannot report a failure.
class TYAMLStreamWriter : public TYAMLWriter {
public:
    static constexpr int DefaultBufferSize = 8192;

    /// The mark is written only at the start of a stream. The buffer holds at least 128 bytes.
    explicit TYAMLStreamWriter(TStream& stream, bool writeBOM = false, TEncoding encoding = TEncoding::Utf8,
                               int bufferSize = DefaultBufferSize);
    /// Owns the stream.
    explicit TYAMLStreamWriter(std::unique_ptr<TStream> stream, bool writeBOM = false,
                               TEncoding encoding = TEncoding::Utf8, int bufferSize = DefaultBufferSize);
    /// Creates or empties the file.
    explicit TYAMLStreamWriter(const TPath& fileName, bool writeBOM = false, TEncoding encoding = TEncoding::Utf8,
                               int bufferSize = DefaultBufferSize);
    ~TYAMLStreamWriter() override;

    /// Ends every write with a flush.
    bool AutoFlush = false;

    /// Null once an owned stream has been closed.
    TStream* BaseStream() const { return FStream; }
    TEncoding Encoding() const { return FEncoding; }

    void Write(const TTextArg& text) override;
    void WriteBytes(QByteArrayView bytes);
    /// The waiting bytes are lost when it fails.
    void Flush() override;
    /// Flushes, and frees an owned stream. Writing raises after that.
    void Close() override;

private:
    TStream* FStream;
    std::unique_ptr<TStream> FOwnedStream;
    TEncoding FEncoding;
    qsizetype FBufferSize;
    QByteArray FBuffer;
};

} // namespace Quillax
