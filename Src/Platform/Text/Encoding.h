#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>

namespace Quillax {

/// `Ansi` (and "OEM") is UTF-8 that never gets a mark, and whose invalid bytes are read as Windows-1252.
enum class TEncoding { Ansi, Ascii, Utf8, Utf16LE, Utf16BE, Windows1252 };

/// Without a mark. A character that the encoding lacks becomes "?". Lone surrogates are kept: in `Utf8` and `Ansi`
/// U+DC80 to U+DCFF stand for the bytes 80 to FF, and the others take their three-byte form.
QByteArray Encode(QStringView text, TEncoding encoding);
/// Looks for no mark. In `Utf8` a byte that is not valid becomes a lone surrogate, which `Encode` turns back, so any
/// bytes (file names, environment values) survive the round trip.
QString Decode(QByteArrayView bytes, TEncoding encoding);

inline QByteArray ToUtf8(QStringView text)
{
    return Encode(text, TEncoding::Utf8);
}

/// From this length on, `AppendUtf8` encodes a text on several threads at once, each a part of it straight into its
/// place.
constexpr qsizetype Utf8AtOnceUnits = qsizetype(1) << 20;
/// `ToUtf8` at the end of `bytes`, which grows only when its capacity is short.
void AppendUtf8(std::string& bytes, QStringView text);

inline QString FromUtf8(QByteArrayView bytes)
{
    return Decode(bytes, TEncoding::Utf8);
}

/// A character of UTF-8 as it was found.
struct TUtf8Sequence {
    char32_t Code = 0;
    /// 0 when it is malformed.
    int Length = 0;
};
/// The character that `bytes` start with: well formed, shortest and at most U+10FFFF. It may be a surrogate.
TUtf8Sequence ReadUtf8Sequence(QByteArrayView bytes);

bool IsAscii(QByteArrayView bytes);
bool IsValidUtf8(QByteArrayView bytes);
/// Whether the encoding has every character of the text.
bool CanEncode(QStringView text, TEncoding encoding);

/// Empty for the encodings that have none.
QByteArray ByteOrderMark(TEncoding encoding);
/// The encoding whose mark the bytes start with.
std::optional<TEncoding> EncodingOfMark(QByteArrayView bytes);

struct TDetectedEncoding {
    TEncoding Encoding = TEncoding::Ansi;
    int MarkLength = 0;
};

/// By the mark. Unmarked bytes are `Ansi` when they are valid UTF-8, else `Windows1252`.
TDetectedEncoding DetectEncoding(QByteArrayView bytes);
/// Detects the encoding, drops the mark and decodes the rest.
QString DecodeDetected(QByteArrayView bytes);

/// 0 and 1 (the system's ANSI and OEM pages), 1200, 1201, 1252, 20127 and 65001.
std::optional<TEncoding> EncodingOfCodePage(int codePage);

/// Decodes a stream that arrives in pieces, holding back a character that is split between two of them.
class TDecoder {
public:
    explicit TDecoder(TEncoding encoding = TEncoding::Ansi) : FEncoding(encoding) {}

    QString Decode(QByteArrayView bytes);
    /// What was held back, once the stream has ended.
    QString Finish();

private:
    TEncoding FEncoding;
    QByteArray FPending;
};

/// Decodes bytes that arrive in pieces as `DecodeDetected` decodes them whole, into one text that grows as they come,
/// so that the bytes are never held whole beside it. Unmarked bytes are read as UTF-8 until one is not valid; then the
/// text so far is read again, in its own place, as Windows-1252.
class TDetectingDecoder {
public:
    /// Makes room for the text of that many bytes, where their number is known.
    void Reserve(std::int64_t bytes);
    void Add(QByteArrayView bytes);
    /// The whole text, once the bytes have ended; the decoder is empty afterwards.
    QString Finish();

private:
    void Settle(QByteArrayView bytes);
    void Take(QByteArrayView bytes);
    void TakeUnmarked(QByteArrayView bytes);
    void FallBackToWindows1252();

    std::optional<TEncoding> FEncoding; ///< Unknown while the bytes so far could still begin a mark.
    QByteArray FHeld;                   ///< Before the encoding is known, or the start of a split character.
    std::optional<TDecoder> FMarked;
    QString FText;
};

} // namespace Quillax
