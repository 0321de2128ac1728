/*
 * Walks a tree of values and writes it as YAML lines. WriteDocument puts the directives and
 * markers around WriteValue, which picks flow text or the block form for a collection. The block
 * form goes through WriteMapping, WriteItems and WriteItemMapping, which come back to WriteValue
 * for nested collections, directly or by way of WriteEntry. Lines reach FWriter in the order of
 * the walk, so a key or dash must be written before what belongs under it.
 */
#include "yaml/Emitter.h"

#include "yaml/Characters.h"
#include "yaml/Quoting.h"

namespace Quillax {
namespace {

// Stands in for an indentation where a text must not become a block scalar; real ones start at 0.
constexpr int NoBlockScalar = -1;

QString Blanks(int count)
{
    return QString(count, u' ');
}

QString CommentOf(const TYAMLValue& value)
{
    return value.Comment.isEmpty() ? QString() : " # " + SplitLines(value.Comment).join(u' ');
}

} // namespace

void TYAMLWriterImpl::WriteDocument(const TYAMLDocument& document)
{
    if (FOptions.EmitYAMLDirective)
        FWriter.WriteLine("%YAML " + document.Version.ToString());
    // The first two are the reader's defaults.
    for (std::size_t index = 2; FOptions.EmitTagDirectives && index < document.TagDirectives.size(); ++index)
        FWriter.WriteLine("%TAG " + document.TagDirectives[index].ToString());
    // Directives have to be closed by "---" even where markers are off.
    if (FOptions.EmitDocumentMarkers || FOptions.EmitTagDirectives || FOptions.EmitYAMLDirective)
        FWriter.WriteLine(u"---");
    WriteValue(*document.Root);
    if (FOptions.EmitDocumentMarkers)
        FWriter.WriteLine(u"...");
}

void TYAMLWriterImpl::WriteValue(TYAMLValue& value, int indent)
{
    if (!value.IsCollection())
        return WriteInline(Blanks(indent), value, NoBlockScalar);
    for (const QString& line : SplitLines(value.AsCollection()->Comments.join(u'\n')))
        FWriter.WriteLine(Blanks(indent) + "# " + line);
    // An empty collection has no lines of its own in block form, so "{}" or "[]" is written in any
    // format.
    if (value.GetCount() == 0)
        FWriter.WriteLine(Blanks(indent) + FlowText(value));
    else if (TakesFlowStyle(value))
        WriteInline(Blanks(indent), value, NoBlockScalar);
    else if (value.IsMapping())
        WriteMapping(*value.AsMapping(), indent);
    else
        WriteItems(As<TYAMLSequence>(value), indent);
}

void TYAMLWriterImpl::WriteMapping(TYAMLMapping& mapping, int indent)
{
    for (const QString& key : mapping.Keys())
        WriteEntry(Blanks(indent), key, *mapping.GetValue(key), FOptions.EmitTags, indent + FOptions.GetIndentSize());
}

void TYAMLWriterImpl::WriteItems(TYAMLSequence& items, int indent)
{
    const QString start = Blanks(indent) + (items.IsSet() ? '?' : '-');
    const int inner = indent + FOptions.GetIndentSize();
    for (const auto& item : items.Items()) {
        // A mapping's first key shares the line of the dash, while other nested collections begin
        // on the next line.
        if (item->IsMapping()) {
            WriteItemMapping(*item->AsMapping(), indent);
        } else if (item->IsCollection()) {
            FWriter.WriteLine(start);
            WriteValue(*item, inner);
        } else
            WriteInline(start + ' ', *item, items.IsSet() ? NoBlockScalar : inner);
    }
}

void TYAMLWriterImpl::WriteItemMapping(TYAMLMapping& mapping, int indent)
{
    // The loop below has nothing to write for an empty mapping, and the item would be lost.
    if (mapping.GetCount() == 0)
        FWriter.WriteLine(Blanks(indent) + "- {}");
    // Two levels in, and at any rate deeper than the keys.
    const int inner = indent + std::max(2 * FOptions.GetIndentSize(), 3);
    // The first key follows the dash and the later ones two blanks, so at indent 2 the keys all
    // stand at column 4.
    const char* prefix = "- ";
    for (const QString& key : mapping.Keys()) {
        WriteEntry(Blanks(indent) + prefix, key, *mapping.GetValue(key), false, inner);
        prefix = "  ";
    }
}

void TYAMLWriterImpl::WriteEntry(const QString& start, const QString& key, TYAMLValue& value, bool tagged,
                                 int innerIndent)
{
    const QString head = start + Yaml::FormatString(key, FOptions.QuoteStrings) + ':';
    const bool isFlow = value.IsCollection() && TakesFlowStyle(value);
    const QString tag = tagged && !isFlow && !value.GetTag().isEmpty() ? Trim(value.GetTag()) + ' ' : QString();
    if (isFlow || !value.IsCollection())
        return WriteInline(head + ' ' + tag, value, innerIndent);
    FWriter.WriteLine(tag.isEmpty() ? head : head + ' ' + tag);
    WriteValue(value, innerIndent);
}

void TYAMLWriterImpl::WriteInline(const QString& start, TYAMLValue& value, int blockIndent)
{
    if (blockIndent == NoBlockScalar || !TakesBlockScalar(value))
        return FWriter.WriteLine(start + (value.IsCollection() ? FlowText(value) : FormatScalar(value)) +
                                 CommentOf(value));
    // Indexed by the indicator's number, so the order here has to follow that of the enumeration.
    constexpr const char* chomping[] = {"", "-", "+"};
    const char mark = FOptions.BlockScalarStyle == TYAMLBlockScalarStyle::bssLiteral ? '|' : '>';
    FWriter.WriteLine(start + mark + chomping[int(FOptions.BlockChompingIndicator)]);
    for (const QString& line : SplitLines(value.AsString()))
        FWriter.WriteLine(Blanks(blockIndent) + line);
}

/// Not for a text that starts with white space, which a reader would take for the block's indentation.
bool TYAMLWriterImpl::TakesBlockScalar(const TYAMLValue& value) const
{
    const QString& text = value.AsString();
    // The order matters: a text with a line break is not empty, so text[0] exists when it is
    // reached.
    return FOptions.BlockScalarStyle != TYAMLBlockScalarStyle::bssNone && value.IsString() &&
           std::ranges::any_of(text, Yaml::IsLineBreak) && !Yaml::IsSeparator(text[0]);
}

bool TYAMLWriterImpl::TakesFlowStyle(TYAMLValue& value) const
{
    if (FOptions.Format != TYAMLOutputFormat::yofMixed)
        return FOptions.Format == TYAMLOutputFormat::yofFlow;
    // In the mixed format a mapping of up to 3 entries, or another collection of up to 5 items,
    // goes on one line if it holds just scalars other than timestamps.
    return value.GetCount() < (value.IsMapping() ? 4 : 6) &&
           std::ranges::all_of(value.AsCollection()->Values(),
                               [](const auto& each) { return each->IsScalar() && !each->IsTimeStamp(); });
}

QString TYAMLWriterImpl::FlowText(TYAMLValue& value) const
{
    // Between brackets, other readers end an unquoted text at a question mark.
    const auto format = [this](const QString& text) {
        return Yaml::FormatString(text, FOptions.QuoteStrings || text.contains(u'?'));
    };
    // Null is spelled out whatever EmitExplicitNull says, unlike in FormatScalar.
    if (!value.IsCollection())
        return value.IsNull() ? "null" : value.IsString() ? format(value.AsString()) : FormatScalar(value);
    QStringList parts;
    for (const auto& each : value.AsCollection()->Values()) {
        // The number of finished parts is the index of the next key, which relies on Values()
        // keeping the order of the keys.
        const QString key = value.IsMapping() ? format(value.AsMapping()->GetKey(int(parts.size()))) + ": " : QString();
        parts.append(key + FlowText(*each));
    }
    return value.IsMapping() ? '{' + parts.join(u", ") + '}' : '[' + parts.join(u", ") + ']';
}

QString TYAMLWriterImpl::FormatScalar(const TYAMLValue& value) const
{
    if (value.IsNull())
        return FOptions.EmitExplicitNull ? "null" : "";
    if (value.IsString())
        return Yaml::FormatString(value.AsString(), FOptions.QuoteStrings);
    // Booleans and numbers come out in canonical form; what else is left, such as a timestamp,
    // keeps its raw text.
    return value.IsBoolean() || value.IsNumeric() ? value.CanonicalText() : value.GetRawValue();
}

} // namespace Quillax
