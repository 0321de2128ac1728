#pragma once

#include "Platform/Base/Object.h"
#include "Platform/Files/Stream.h"
#include "Platform/Text/Encoding.h"

namespace Quillax {

/// Writes a large text file piece by piece, with few system calls. Call `Close` to hear of a failed last write: the
/// destructor cannot tell.
class TBufferedTextFileBuilder : public TObject {
public:
    TBufferedTextFileBuilder(const TPath& fileName, TOpenMode openMode, int bufferSize, bool deleteOnClose,
                             TEncoding encoding);
    ~TBufferedTextFileBuilder() override;

    void Append(const QString& text);
    /// Ends with CR LF.
    void AppendLine(const QString& text = {});
    void AppendChar(QChar character) { Append(character); }

    /// Nothing but the encoding's mark has been written.
    bool IsEmpty();
    const QString& GetFileName() const { return FFileName.Text(); }
    /// Also after `Close`.
    std::int64_t GetSize();
    std::int64_t GetPosition();
    void SetPosition(std::int64_t position);

    /// Both do nothing once the file is closed.
    void Flush();
    void Close();

private:
    TFileStream& OpenStream();
    void Put(QByteArrayView bytes);
    void EndText();

    TPath FFileName;
    std::unique_ptr<TFileStream> FFileStream;
    QByteArray FBuffer;
    QString FHalfCharacter; ///< The first half of a surrogate pair, held back until the second one comes.
    std::int64_t FFileSize = 0;
    int FBufferSize;
    bool FDeleteOnClose;
    TEncoding FEncoding;
};

using IBufferedTextFileBuilder = TBufferedTextFileBuilder;

/// Writes the encoding's mark at once. With `deleteOnClose` the file goes when the builder is destroyed.
TRef<IBufferedTextFileBuilder> CreateBufferedTextFileBuilder(const TPath& fileName, TOpenMode openMode, int bufferSize,
                                                             bool deleteOnClose, TEncoding encoding = TEncoding::Ansi);

} // namespace Quillax
