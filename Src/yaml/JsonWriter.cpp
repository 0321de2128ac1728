/*
 * Turns a tree of values into JSON text and hands it piece by piece to the caller's writer.
 * WriteValue and WriteCollection call each other, one depth further for each nesting, and the
 * depth serves only the indentation of pretty-printed text.
 */
#include "yaml/JsonWriter.h"

#include "yaml/Characters.h"

#include <cmath>

namespace Quillax {
namespace {

QString Quoted(const QString& text)
{
    return '"' + Yaml::EscapeStringForJSON(text) + '"';
}

} // namespace

void TJSONWriterImpl::WriteValue(TYAMLValue& value, int depth)
{
    // JSON has no infinity or NaN, so these floats have to be caught before the branch that writes
    // canonical numbers.
    if (value.IsCollection())
        WriteCollection(*value.AsCollection(), depth);
    else if (value.IsNull() || (value.IsFloat() && !std::isfinite(value.AsFloat())))
        FWriter.Write(u"null");
    else
        FWriter.Write(value.IsBoolean() || value.IsNumeric() ? value.CanonicalText() : Quoted(value.AsString()));
}

void TJSONWriterImpl::WriteCollection(TYAMLCollection& collection, int depth)
{
    const auto* mapping = Supports<TYAMLMapping>(&collection);
    FWriter.Write(mapping ? u"{" : u"[");
    int index = 0;
    for (const auto& value : collection.Values()) {
        if (index > 0)
            FWriter.Write(u",");
        WriteNewlineAndIndent(depth + 1);
        if (mapping)
            FWriter.Write(Quoted(mapping->GetKey(index)) + (FOptions.PrettyPrint ? ": " : ":"));
        WriteValue(*value, depth + 1);
        ++index;
    }
    // Without items there is no line break either, so an empty collection stays {} or [].
    if (index > 0)
        WriteNewlineAndIndent(depth);
    FWriter.Write(mapping ? u"}" : u"]");
}

void TJSONWriterImpl::WriteNewlineAndIndent(int depth)
{
    if (FOptions.PrettyPrint)
        FWriter.Write(FWriter.NewLine + QString(qsizetype(depth) * FOptions.GetIndentSize(), u' '));
}

} // namespace Quillax
