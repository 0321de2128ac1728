/*
 * Turns the bytes of a file into text and back, keeping its encoding and byte order mark, and
 * finds line breaks. Loading and both ways of editing decode through `FromBytes`; saving and
 * `Edit` encode through `ToBytes`, while files are replaced by the functions of SafeReplace.h.
 */
#include "Platform/Files/TextFile.h"

#include "Platform/Files/OSError.h"

namespace Quillax {
namespace {

/// An empty view at the end of the text when there is none.
QStringView FirstBreak(QStringView text)
{
    const auto start = std::find_if(text.begin(), text.end(), [](QChar c) { return c == u'\r' || c == u'\n'; });
    const QStringView rest(start, text.end());
    // In "a\r\nb" the break is two characters long; in "a\n\rb" it is the "\n" alone, and the "\r"
    // is a break of its own.
    return rest.left(rest.startsWith(u"\r\n") ? 2 : 1);
}

} // namespace

TTextFile TTextFile::FromBytes(QByteArrayView bytes)
{
    const TDetectedEncoding detected = DetectEncoding(bytes);
    return {Decode(bytes.sliced(detected.MarkLength), detected.Encoding), detected.Encoding, detected.MarkLength > 0};
}

TTextFile TTextFile::Load(const TPath& path, const QString& kind)
{
    return FromBytes(ReadAllBytes(path, kind));
}

TTextFile TTextFile::LoadIfExists(const TPath& path)
{
    try {
        return Load(path);
    } catch (const EFOpenError& error) {
        // Only a missing file gives an empty text. One that exists but cannot be opened still
        // raises, so it is not taken for empty.
        if (!error.IsNotFound())
            throw;
        return {};
    }
}

QByteArray TTextFile::ToBytes() const
{
    // This raises before any byte is handed on to be written, so a text that does not fit leaves
    // the file as it was.
    if (!CanEncode(Text, Encoding))
        throw EConvertError("The text has a character that the encoding of the file cannot hold");
    return HasMark ? ByteOrderMark(Encoding) + Encode(Text, Encoding) : Encode(Text, Encoding);
}

void TTextFile::Save(const TPath& path, TReplaceOptions options) const
{
    WriteAllBytes(path, ToBytes(), options);
}

bool TTextFile::SaveAsNew(const TPath& path) const
{
    return CreateAllBytes(path, ToBytes());
}

void TTextFile::Edit(const TPath& path, const std::function<bool(TTextFile&)>& change, TReplaceOptions options)
{
    EditFile(
        path,
        [&](const std::optional<QByteArray>& old) -> std::optional<QByteArray> {
            TTextFile file = old ? FromBytes(*old) : TTextFile();
            if (!change(file))
                return std::nullopt;
            return file.ToBytes();
        },
        options);
}

void TTextFile::EditCallingOut(const TPath& path, const std::function<std::optional<QByteArray>(TTextFile&)>& edit,
                               TReplaceOptions options)
{
    EditFileCallingOut(
        path,
        [&](const QByteArray& old) {
            TTextFile file = FromBytes(old);
            // `edit` answers with the bytes themselves, so changes to `file` count only if it
            // encodes them, as with `ToBytes`.
            return edit(file);
        },
        options);
}

QString TTextFile::LineBreak() const
{
    return LineBreakOf(Text);
}

QString ReadAllText(const TPath& path, const QString& kind)
{
    return TTextFile::Load(path, kind).Text;
}

QString LineBreakOf(QStringView text)
{
    const QStringView first = FirstBreak(text);
    return first.isEmpty() ? QStringLiteral("\n") : first.toString();
}

std::vector<TTextLine> SplitKeepingBreaks(QStringView text)
{
    std::vector<TTextLine> lines;
    // "a\r\nb" gives "a" with "\r\n" and "b" with an empty break; "a\n" gives one line, not an
    // empty second one. Texts and breaks joined in order give the whole text again.
    while (!text.isEmpty()) {
        const QStringView lineBreak = FirstBreak(text);
        lines.push_back({QStringView(text.begin(), lineBreak.begin()).toString(), lineBreak.toString()});
        text = QStringView(lineBreak.end(), text.end());
    }
    return lines;
}

} // namespace Quillax
