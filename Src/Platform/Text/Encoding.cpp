#include "Platform/Text/Encoding.h"

#include "Platform/Text/Text.h"
#include "Platform/Threads/WorkPool.h"

#include <QStringEncoder>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <optional>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace Quillax {
namespace {

/// Valid UTF-16 for certain, which nearly every text is. Eight units at a time: the full check of the pairs looks at
/// each unit in turn, and took longer than the encoding.
bool HasNoSurrogates(QStringView text)
{
    const char16_t* unit = text.utf16();
    const char16_t* const end = unit + text.size();
#ifdef __SSE2__
    const __m128i mask = _mm_set1_epi16(short(0xF800));
    const __m128i surrogate = _mm_set1_epi16(short(0xD800));
    __m128i found = _mm_setzero_si128();
    for (; end - unit >= 8; unit += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(unit));
        found = _mm_or_si128(found, _mm_cmpeq_epi16(_mm_and_si128(units, mask), surrogate));
    }
    if (_mm_movemask_epi8(found) != 0)
        return false;
#endif
    return std::none_of(unit, end, [](char16_t c) { return (c & 0xF800) == 0xD800; });
}

/// The characters of the bytes 80 to 9F; all other bytes are their own code.
constexpr std::u16string_view Windows1252Extras = u"€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F\u0090‘’“”•–—˜™š›œ\u009DžŸ";
static_assert(Windows1252Extras.size() == 32);

/// Added to a byte that is not valid UTF-8, it gives the lone surrogate that stands for the byte.
constexpr char16_t ByteEscape = 0xDC00;

bool IsEscapedByte(char32_t code)
{
    return code >= ByteEscape + 0x80u && code <= ByteEscape + 0xFFu;
}

char16_t FromWindows1252(uchar byte)
{
    return byte >= 0x80 && byte < 0xA0 ? Windows1252Extras[byte - 0x80] : byte;
}

std::optional<char> ToSingleByte(char16_t c, TEncoding encoding)
{
    if (c < 0x80)
        return char(c);
    if (encoding == TEncoding::Ascii)
        return std::nullopt;
    if (c >= 0xA0 && c <= 0xFF)
        return char(c);
    const auto index = Windows1252Extras.find(c);
    return index == Windows1252Extras.npos ? std::nullopt : std::optional(char(0x80 + index));
}

bool IsSingleByte(TEncoding encoding)
{
    return encoding == TEncoding::Ascii || encoding == TEncoding::Windows1252;
}

bool IsUtf16(TEncoding encoding)
{
    return encoding == TEncoding::Utf16LE || encoding == TEncoding::Utf16BE;
}

bool StartsPair(QStringView text, qsizetype index)
{
    return text[index].isHighSurrogate() && index + 1 < text.size() && text[index + 1].isLowSurrogate();
}

bool IsContinuation(char byte)
{
    return (byte & 0xC0) == 0x80;
}

/// How many bytes a UTF-8 sequence with that first byte has; 0 when none starts with it.
int SequenceLength(uchar first)
{
    return first < 0x80 ? 1 : first < 0xC2 ? 0 : first < 0xE0 ? 2 : first < 0xF0 ? 3 : first < 0xF5 ? 4 : 0;
}

} // namespace

TUtf8Sequence ReadUtf8Sequence(QByteArrayView bytes)
{
    const int length = SequenceLength(uchar(bytes[0]));
    if (length == 0 || length > bytes.size())
        return {};
    char32_t code = uchar(bytes[0]) & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if (!IsContinuation(bytes[i]))
            return {};
        code = code << 6 | (bytes[i] & 0x3F);
    }
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    return code >= smallest[length] && code <= 0x10FFFF ? TUtf8Sequence{code, length} : TUtf8Sequence{};
}

namespace {

/// Whether the surrogate that the bytes start with would be encoded as those bytes again. An escape would not, nor a
/// high surrogate that pairs up with what is decoded after it.
bool SurvivesAsSurrogate(char32_t code, QByteArrayView bytes)
{
    if (QChar::isLowSurrogate(code))
        return !IsEscapedByte(code);
    if (bytes.size() == 3 || uchar(bytes[3]) < 0x80)
        return true;
    const TUtf8Sequence next = ReadUtf8Sequence(bytes.sliced(3));
    return next.Length > 0 && !QChar::isSurrogate(next.Code);
}

QString DecodeUtf8(QByteArrayView bytes, bool escapeInvalid)
{
    if (IsAscii(bytes))
        return QString::fromLatin1(bytes);
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* const begin = text.data();
    QChar* out = begin;
    for (qsizetype i = 0; i < bytes.size();) {
        const auto byte = uchar(bytes[i]);
        if (byte < 0x80) {
            *out++ = char16_t(byte);
            ++i;
            continue;
        }
        auto [code, length] = ReadUtf8Sequence(bytes.sliced(i));
        if (QChar::isSurrogate(code) && !(escapeInvalid && SurvivesAsSurrogate(code, bytes.sliced(i))))
            length = 0;
        if (length == 0)
            code = escapeInvalid ? ByteEscape + byte : FromWindows1252(byte);
        for (const char16_t unit : QChar::fromUcs4(code))
            *out++ = unit;
        i += std::max(length, 1);
    }
    text.truncate(out - begin);
    return text;
}

QByteArray EncodeUtf8(QStringView text)
{
    if (HasNoSurrogates(text) || text.isValidUtf16())
        return text.toUtf8();
    QByteArray bytes;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (StartsPair(text, i))
            bytes += text.sliced(i++, 2).toUtf8();
        else if (c < 0x80 || IsEscapedByte(c))
            bytes += char(c);
        else if (c < 0x800)
            bytes.append(char(0xC0 | c >> 6)).append(char(0x80 | (c & 0x3F)));
        else
            bytes.append(char(0xE0 | c >> 12)).append(char(0x80 | (c >> 6 & 0x3F))).append(char(0x80 | (c & 0x3F)));
    }
    return bytes;
}

char16_t Utf16Unit(QByteArrayView bytes, qsizetype index, TEncoding encoding)
{
    const int high = encoding == TEncoding::Utf16LE;
    return char16_t(uchar(bytes[2 * index + high]) << 8 | uchar(bytes[2 * index + 1 - high]));
}

QString DecodeUtf16(QByteArrayView bytes, TEncoding encoding)
{
    QString text(bytes.size() / 2, Qt::Uninitialized);
    qsizetype index = 0;
    for (QChar& c : text)
        c = Utf16Unit(bytes, index++, encoding);
    if (bytes.size() % 2 != 0)
        text += QChar::ReplacementCharacter;
    return text;
}

QByteArray EncodeUtf16(QStringView text, TEncoding encoding)
{
    const int high = encoding == TEncoding::Utf16LE;
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    char* out = bytes.data();
    for (const QChar c : text) {
        out[high] = char(c.row());
        out[1 - high] = char(c.cell());
        out += 2;
    }
    return bytes;
}

/// How many bytes at the end are the start of a character.
qsizetype IncompleteLength(QByteArrayView bytes, TEncoding encoding)
{
    if (IsSingleByte(encoding))
        return 0;
    if (IsUtf16(encoding)) {
        const qsizetype units = bytes.size() / 2;
        return bytes.size() % 2 + (units > 0 && QChar::isHighSurrogate(Utf16Unit(bytes, units - 1, encoding)) ? 2 : 0);
    }
    for (qsizetype length = 1; length <= std::min<qsizetype>(3, bytes.size()); ++length) {
        const char byte = bytes[bytes.size() - length];
        if (!IsContinuation(byte))
            return SequenceLength(uchar(byte)) > length ? length : 0;
    }
    return 0;
}

/// What a text takes in UTF-8 if it is valid: a pair four bytes, two for each of its units.
struct TUtf8Measure {
    std::size_t Size = 0;
    bool HasSurrogates = false;
};

/// Eight units at a time, as `HasNoSurrogates` looks at them, since one at a time took four times as long as the
/// encoding.
TUtf8Measure MeasureUtf8(QStringView text)
{
    const char16_t* unit = text.utf16();
    const char16_t* const end = unit + text.size();
    TUtf8Measure measure;
#ifdef __SSE2__
    // Each lane counts down once for a unit below 80, once for one below 800 and once for a surrogate, from the three
    // bytes that a unit takes at most; within a round the counts stay inside 16 bits.
    constexpr std::ptrdiff_t UnitsPerRound = 8 * 8192;
    const __m128i zero = _mm_setzero_si128();
    const __m128i above7F = _mm_set1_epi16(short(0xFF80));
    const __m128i above7FF = _mm_set1_epi16(short(0xF800));
    const __m128i surrogate = _mm_set1_epi16(short(0xD800));
    __m128i surrogates = zero;
    while (end - unit >= 8) {
        const char16_t* const stop = unit + std::min(UnitsPerRound, (end - unit) / 8 * 8);
        measure.Size += std::size_t(stop - unit) * 3;
        __m128i down = zero;
        for (; unit < stop; unit += 8) {
            const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(unit));
            const __m128i high = _mm_and_si128(units, above7FF);
            const __m128i isSurrogate = _mm_cmpeq_epi16(high, surrogate);
            down = _mm_add_epi16(down, _mm_cmpeq_epi16(_mm_and_si128(units, above7F), zero));
            down = _mm_add_epi16(down, _mm_cmpeq_epi16(high, zero));
            down = _mm_add_epi16(down, isSurrogate);
            surrogates = _mm_or_si128(surrogates, isSurrogate);
        }
        alignas(16) std::int32_t sums[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(sums), _mm_madd_epi16(down, _mm_set1_epi16(1)));
        measure.Size -= std::size_t(-(std::int64_t(sums[0]) + sums[1] + sums[2] + sums[3]));
    }
    measure.HasSurrogates = _mm_movemask_epi8(surrogates) != 0;
#endif
    for (; unit < end; ++unit) {
        const bool isSurrogate = (*unit & 0xF800) == 0xD800;
        measure.Size += 1 + std::size_t(*unit >= 0x80) + std::size_t(*unit >= 0x800) - std::size_t(isSurrogate);
        measure.HasSurrogates = measure.HasSurrogates || isSurrogate;
    }
    return measure;
}

/// Gives false, with `bytes` as they were, for a text with lone surrogates, which takes the way of any such text.
bool AppendUtf8AtOnce(std::string& bytes, QStringView text)
{
    const std::vector<QStringView> pieces = PartsForEachThread(text);
    const std::size_t parts = pieces.size();
    std::vector<std::size_t> offsets(parts + 1, 0);
    std::atomic<bool> hasSurrogates = false;
    WorkAtOnce(parts, [&](std::size_t part) {
        const TUtf8Measure measure = MeasureUtf8(pieces[part]);
        offsets[part + 1] = measure.Size;
        if (measure.HasSurrogates)
            hasSurrogates = true;
    });
    if (hasSurrogates && !text.isValidUtf16())
        return false;
    std::partial_sum(offsets.begin(), offsets.end(), offsets.begin());
    const std::size_t start = bytes.size();
    bytes.resize(start + offsets.back());
    char* const out = bytes.data() + start;
    WorkAtOnce(parts, [&](std::size_t part) {
        QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
        encoder.appendToBuffer(out + offsets[part], pieces[part]);
    });
    return true;
}

} // namespace

QByteArray Encode(QStringView text, TEncoding encoding)
{
    if (IsUtf16(encoding))
        return EncodeUtf16(text, encoding);
    if (!IsSingleByte(encoding))
        return EncodeUtf8(text);
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); i += StartsPair(text, i) ? 2 : 1)
        bytes += ToSingleByte(text[i].unicode(), encoding).value_or('?');
    return bytes;
}

void AppendUtf8(std::string& bytes, QStringView text)
{
    if (text.size() >= Utf8AtOnceUnits && AppendUtf8AtOnce(bytes, text))
        return;
    if (!HasNoSurrogates(text) && !text.isValidUtf16()) {
        const QByteArray encoded = EncodeUtf8(text);
        bytes.append(encoded.constData(), std::size_t(encoded.size()));
        return;
    }
    // A piece at a time, so that room for the most that each unit may become (three bytes) is cleared only for a
    // piece: for a long text all at once that was three times its size in fresh memory.
    constexpr qsizetype Piece = 16384;
    QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    // Enough for a text of ASCII, the last piece's room included, so that it is never moved.
    bytes.reserve(bytes.size() + std::size_t(text.size() + 2 * Piece));
    while (!text.isEmpty()) {
        qsizetype length = std::min(Piece, text.size());
        if (length < text.size() && text[length - 1].isHighSurrogate())
            --length; // A pair stays in one piece.
        const std::size_t start = bytes.size();
        bytes.resize(start + std::size_t(length) * 3);
        const char* end = encoder.appendToBuffer(bytes.data() + start, text.first(length));
        bytes.resize(std::size_t(end - bytes.data()));
        text = text.sliced(length);
    }
}

QString Decode(QByteArrayView bytes, TEncoding encoding)
{
    if (IsUtf16(encoding))
        return DecodeUtf16(bytes, encoding);
    if (!IsSingleByte(encoding))
        return DecodeUtf8(bytes, encoding == TEncoding::Utf8);
    QString text(bytes.size(), Qt::Uninitialized);
    std::transform(bytes.begin(), bytes.end(), text.begin(), [&](uchar byte) {
        return byte >= 0x80 && encoding == TEncoding::Ascii ? u'?' : FromWindows1252(byte);
    });
    return text;
}

bool IsAscii(QByteArrayView bytes)
{
    // Eight bytes at a time, and a block of them before each test: a project file of megabytes is asked first.
    constexpr std::uint64_t highBits = 0x8080808080808080;
    constexpr qsizetype block = 64;
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
    for (; end - at >= block; at += block) {
        std::uint64_t bits = 0;
        for (qsizetype word = 0; word < block; word += 8) {
            std::uint64_t eight;
            std::memcpy(&eight, at + word, 8);
            bits |= eight;
        }
        if (bits & highBits)
            return false;
    }
    return std::all_of(at, end, [](char byte) { return uchar(byte) < 0x80; });
}

bool IsValidUtf8(QByteArrayView bytes)
{
    return bytes.isValidUtf8();
}

bool CanEncode(QStringView text, TEncoding encoding)
{
    return !IsSingleByte(encoding) || std::all_of(text.begin(), text.end(), [&](QChar c) {
        return ToSingleByte(c.unicode(), encoding).has_value();
    });
}

QByteArray ByteOrderMark(TEncoding encoding)
{
    return encoding == TEncoding::Utf8 || IsUtf16(encoding) ? Encode(u"\uFEFF", encoding) : QByteArray();
}

std::optional<TEncoding> EncodingOfMark(QByteArrayView bytes)
{
    for (const TEncoding encoding : {TEncoding::Utf8, TEncoding::Utf16LE, TEncoding::Utf16BE})
        if (bytes.startsWith(ByteOrderMark(encoding)))
            return encoding;
    return std::nullopt;
}

TDetectedEncoding DetectEncoding(QByteArrayView bytes)
{
    if (const auto marked = EncodingOfMark(bytes))
        return {*marked, int(ByteOrderMark(*marked).size())};
    return {IsValidUtf8(bytes) ? TEncoding::Ansi : TEncoding::Windows1252};
}

QString DecodeDetected(QByteArrayView bytes)
{
    const auto [encoding, markLength] = DetectEncoding(bytes);
    return Decode(bytes.sliced(markLength), encoding);
}

std::optional<TEncoding> EncodingOfCodePage(int codePage)
{
    constexpr std::pair<int, TEncoding> pages[] = {
        {0, TEncoding::Ansi},       {1, TEncoding::Ansi},           {1200, TEncoding::Utf16LE},
        {1201, TEncoding::Utf16BE}, {1252, TEncoding::Windows1252}, {20127, TEncoding::Ascii},
        {65001, TEncoding::Utf8},
    };
    for (const auto& [page, encoding] : pages)
        if (page == codePage)
            return encoding;
    return std::nullopt;
}

QString TDecoder::Decode(QByteArrayView bytes)
{
    const QByteArray joined = FPending.isEmpty() ? QByteArray() : FPending.append(bytes);
    if (!joined.isEmpty())
        bytes = joined;
    const qsizetype held = IncompleteLength(bytes, FEncoding);
    FPending = bytes.last(held).toByteArray();
    return Quillax::Decode(bytes.chopped(held), FEncoding);
}

QString TDecoder::Finish()
{
    if (FPending.isEmpty())
        return {};
    return Quillax::Decode(std::exchange(FPending, {}), FEncoding);
}

namespace {

/// Whether the bytes could be the first of a mark, which more bytes would complete.
bool MayBeginMark(QByteArrayView bytes)
{
    return std::ranges::any_of(std::initializer_list{TEncoding::Utf8, TEncoding::Utf16LE, TEncoding::Utf16BE},
                               [&](TEncoding encoding) {
                                   const QByteArray mark = ByteOrderMark(encoding);
                                   return bytes.size() < mark.size() && mark.startsWith(bytes);
                               });
}

/// The UTF-8 form of a character, at the start of `bytes`; its length.
int WriteUtf8Sequence(char32_t code, uchar (&bytes)[4])
{
    if (code < 0x80) {
        bytes[0] = uchar(code);
        return 1;
    }
    const int length = code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
    constexpr uchar leads[] = {0, 0, 0xC0, 0xE0, 0xF0};
    for (int i = length - 1; i > 0; --i, code >>= 6)
        bytes[i] = uchar(0x80 | (code & 0x3F));
    bytes[0] = uchar(leads[length] | code);
    return length;
}

} // namespace

void TDetectingDecoder::Reserve(std::int64_t bytes)
{
    // A text of UTF-8 or Windows-1252 takes a unit a byte at most, and one of UTF-16 half as many.
    FText.reserve(qsizetype(bytes));
}

void TDetectingDecoder::Add(QByteArrayView bytes)
{
    if (FEncoding)
        return Take(bytes);
    QByteArray joined;
    if (!FHeld.isEmpty()) {
        joined = std::exchange(FHeld, {});
        bytes = joined.append(bytes);
    }
    if (MayBeginMark(bytes))
        FHeld = bytes.toByteArray();
    else
        Settle(bytes);
}

QString TDetectingDecoder::Finish()
{
    if (!FEncoding)
        Settle(std::exchange(FHeld, {})); // Bytes that only began a mark.
    if (FMarked)
        FText += FMarked->Finish();
    else if (!FHeld.isEmpty()) { // A character that the bytes end in the middle of.
        FallBackToWindows1252();
        FText += Decode(FHeld, TEncoding::Windows1252);
    }
    FEncoding.reset();
    FMarked.reset();
    FHeld.clear();
    return std::exchange(FText, {});
}

void TDetectingDecoder::Settle(QByteArrayView bytes)
{
    const auto marked = EncodingOfMark(bytes);
    FEncoding = marked.value_or(TEncoding::Ansi);
    if (marked) {
        FMarked.emplace(*marked);
        bytes = bytes.sliced(ByteOrderMark(*marked).size());
    }
    Take(bytes);
}

void TDetectingDecoder::Take(QByteArrayView bytes)
{
    if (FMarked)
        FText += FMarked->Decode(bytes);
    else if (FEncoding == TEncoding::Windows1252)
        FText += Decode(bytes, TEncoding::Windows1252);
    else
        TakeUnmarked(bytes);
}

/// Valid so far: the start of a split character waits for the rest of it.
void TDetectingDecoder::TakeUnmarked(QByteArrayView bytes)
{
    QByteArray joined;
    if (!FHeld.isEmpty()) {
        joined = std::exchange(FHeld, {});
        bytes = joined.append(bytes);
    }
    const qsizetype split = IncompleteLength(bytes, TEncoding::Ansi);
    const QByteArrayView whole = bytes.chopped(split);
    if (!IsValidUtf8(whole)) {
        FallBackToWindows1252();
        FText += Decode(bytes, TEncoding::Windows1252);
        return;
    }
    FText += Decode(whole, TEncoding::Ansi);
    FHeld = bytes.last(split).toByteArray();
}

/// The text of valid UTF-8 becomes the text of the same bytes in Windows-1252. A character takes as many units there
/// as it took bytes, never fewer than it takes now, so the text is rewritten in its own place from its end.
void TDetectingDecoder::FallBackToWindows1252()
{
    FEncoding = TEncoding::Windows1252;
    const qsizetype units = FText.size();
    qsizetype bytes = 0;
    for (const QChar c : std::as_const(FText))
        bytes += c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 || c.isSurrogate() ? 2 : 3;
    FText.resize(bytes);
    char16_t* const text = reinterpret_cast<char16_t*>(FText.data());
    qsizetype out = bytes;
    for (qsizetype in = units; in > 0;) {
        char32_t code = text[--in];
        if (QChar::isLowSurrogate(code) && in > 0 && QChar::isHighSurrogate(text[in - 1]))
            code = QChar::surrogateToUcs4(text[--in], char16_t(code));
        uchar sequence[4];
        for (int i = WriteUtf8Sequence(code, sequence); i-- > 0;)
            text[--out] = FromWindows1252(sequence[i]);
    }
}

} // namespace Quillax
