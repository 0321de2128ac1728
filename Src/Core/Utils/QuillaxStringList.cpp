/*
 * Splits a loaded file into lines and, on saving, gives the lines their old breaks back. Loading
 * keeps the decoded text; saving splits it again by the rules of `SetText` and matches the current
 * lines to it from both ends. This holds while `LineBreak` is CR LF; otherwise the base list
 * splits the text and saving joins it with `LineBreak`.
 */
#include "Core/Utils/QuillaxStringList.h"

#include <algorithm>

namespace Quillax {
namespace {

/// The lines that `SetText` makes, each with what ended it.
std::vector<TTextLine> LinesOf(const QString& text)
{
    std::vector<TTextLine> lines;
    for (const TTextLine& line : SplitKeepingBreaks(text)) {
        // "a", NUL, "b", CR LF gives "a" ended by the NUL and "b" ended by CR LF, so a save can
        // write the NUL back.
        for (const QString& piece : line.Text.split(QChar()))
            lines.push_back({piece, QChar()});
        lines.back().Break = line.Break;
    }
    if (text.endsWith(u'\r') || text.endsWith(CRLF))
        lines.emplace_back();
    return lines;
}

} // namespace

void TQuillaxStringList::SetText(const QString& text)
{
    if (LineBreak != CRLF)
        return TStringList::SetText(text);
    Clear();
    for (const TTextLine& line : LinesOf(text))
        Add(line.Text);
}

void TQuillaxStringList::LoadFromFile(const TPath& fileName, std::optional<TEncoding> encoding)
{
    TMemoryStream stream(ReadAllBytes(fileName));
    LoadFromStream(stream, encoding);
}

void TQuillaxStringList::LoadFromStream(TStream& stream, std::optional<TEncoding> encoding)
{
    const QByteArray bytes = stream.ReadToEnd();
    FEncoding = encoding ? *encoding : DetectEncoding(bytes).Encoding;
    // A mark counts, and is cut off, only when it belongs to the encoding in use.
    FHasBOM = EncodingOfMark(bytes) == FEncoding;
    FLoadedText = Decode(QByteArrayView(bytes).sliced(FHasBOM ? ByteOrderMark(FEncoding).size() : 0), FEncoding);
    SetText(FLoadedText);
}

void TQuillaxStringList::SaveToFile(const TPath& fileName) const
{
    TTextFile{TextToSave(), FEncoding, FHasBOM}.Save(fileName);
}

void TQuillaxStringList::SaveToFile(const TPath& fileName, TEncoding encoding)
{
    // Saving in the present encoding leaves the mark as it was loaded.
    if (std::exchange(FEncoding, encoding) != encoding)
        FHasBOM = !ByteOrderMark(encoding).isEmpty();
    SaveToFile(fileName);
}

QString TQuillaxStringList::TextToSave() const
{
    if (LineBreak != CRLF || IsEmpty())
        return Text();
    const std::vector<TTextLine> loaded = LinesOf(FLoadedText);
    const QString style = LineBreakOf(FLoadedText);
    const auto same = [](const QString& line, const TTextLine& old) { return line == old.Text; };
    const auto sameAtStart = std::mismatch(begin(), end(), loaded.begin(), loaded.end(), same).first - begin();
    const auto sameAtEnd =
        std::mismatch(Lines().rbegin(), Lines().rend(), loaded.rbegin(), loaded.rend(), same).first - Lines().rbegin();
    const qsizetype added = Count() - std::ssize(loaded);

    QString text;
    for (int i = 0; i < Count() - 1; ++i) {
        // With a, b, c loaded and a, x, b, c now, `added` is 1, `sameAtStart` 1 and `sameAtEnd` 2:
        // a takes break 0, x the file's usual style, and b break 2 - 1 = 1. With equal counts the
        // position alone decides, so edited lines keep their breaks.
        const qsizetype old = i < sameAtStart || added == 0 ? i : i >= Count() - sameAtEnd ? i - added : -1;
        text += (*this)[i] + (old < 0 || loaded[old].Break.isEmpty() ? style : loaded[old].Break);
    }
    return text + Lines().last() + (loaded.empty() ? QString() : loaded.back().Break);
}

} // namespace Quillax
