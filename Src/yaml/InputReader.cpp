/*
 * Decodes input into one text and hands out views of it as a position moves forward. The reading
 * methods share that position, kept as FOffset, FLine and FLineStart; one copy of the three can be
 * saved and gone back to.
 */
#include "yaml/InputReader.h"

#include "Platform/Files/Stream.h"
#include "Platform/Text/Encoding.h"
#include "Platform/Text/LibraryErrors.h"
#include "yaml/Characters.h"

#include <algorithm>
#include <bitset>

namespace Quillax {

TInputReader TInputReader::FromStream(TStream& stream)
{
    return FromBytes(stream.ReadToEnd());
}

TInputReader TInputReader::FromBytes(const QByteArray& bytes)
{
    // A byte order mark picks the encoding; without one the bytes are read as UTF-8.
    TInputReader reader(EncodingOfMark(bytes) ? DecodeDetected(bytes) : FromUtf8(bytes));
    reader.FIsOverStream = true;
    return reader;
}

TInputReader TInputReader::FromFile(const TPath& fileName)
{
    return FromBytes(ReadAllBytes(fileName));
}

QStringView TInputReader::Skip(qsizetype count)
{
    if (count < 0)
        throw EArgumentException("Input reader cannot read backwards");
    return ReadWhile([&count](QChar) { return count-- > 0; });
}

bool TInputReader::AcceptRest(QStringView text)
{
    // Moves on only if the text matches. An empty text matches but skips nothing, so the result is
    // false.
    return Rest().startsWith(text) && !Skip(text.size()).isEmpty();
}

QStringView TInputReader::ReadUntil(QStringView stops)
{
    const auto isStop = [stops](QChar c) { return Yaml::IsAnyOf(c, stops); };
    if (!isStop(u'\n') || !isStop(u'\r') || std::ranges::any_of(stops, [](QChar c) { return c.unicode() >= 128; }))
        return ReadWhile([&](QChar c) { return !isStop(c); });
    // No line can end within what is read, so the count of lines stays as it is; and the stops are all ASCII, so a
    // table of them answers for each character at once.
    std::bitset<128> isAsciiStop;
    for (const QChar stop : stops)
        isAsciiStop.set(stop.unicode());
    const qsizetype start = FOffset;
    const char16_t* text = reinterpret_cast<const char16_t*>(FText.constData());
    // Characters from 128 up are tested first, as the table has no place for them.
    for (const qsizetype end = FText.size(); FOffset < end && (text[FOffset] >= 128 || !isAsciiStop[text[FOffset]]);)
        ++FOffset;
    return QStringView(FText).mid(start, FOffset - start);
}

void TInputReader::SavePosition()
{
    // Over a stream a second save is refused; otherwise it replaces the first.
    if (FSaved && FIsOverStream)
        throw Exception("Nested save detected - not supported");
    FSaved = {FOffset, FLineStart, FLine};
}

void TInputReader::RestorePosition()
{
    if (!FSaved)
        throw Exception("No saved position");
    FOffset = FSaved->Offset;
    FLineStart = FSaved->LineStart;
    FLine = FSaved->Line;
    // A saved position serves for one return, after which a new one can be saved.
    ClearSavedPosition();
}

} // namespace Quillax
