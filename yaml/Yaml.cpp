/*
 * Loads YAML and JSON from strings, streams and files, and writes them to the same three. Each
 * load wraps its source in an input reader and hands it to a parser. Each write goes through
 * `WriteYAML` or `WriteJSON`, which see only a text writer: one that gathers a string, or one that
 * encodes for a stream. A file's content is first written to a memory stream. The options of the
 * first document hold for the whole output.
 */
#include "yaml/Yaml.h"

#include "Platform/Files/SafeReplace.h"
#include "Platform/Files/Stream.h"
#include "yaml/Emitter.h"
#include "yaml/JsonWriter.h"
#include "yaml/Parser.h"

namespace Quillax {
namespace {

using TContent = TYAML::TContent;

TYAMLParser ParserOfFile(const QString& fileName, TYAMLParserOptions options)
{
    // Either the caller's option or the file's ending turns JSON mode on, so the option cannot
    // turn it off for a `.json` file. The options are a copy, and the caller's stay as they are.
    options.JSONMode = options.JSONMode || EndsText(u".json", fileName);
    return {TInputReader::FromFile(fileName), options};
}

void WriteYAML(const TContent& content, TYAMLWriter& writer, QStringView separator)
{
    for (const TYAMLDocument& document : content.Documents) {
        TYAMLEmitOptions options = content.Documents.front().Options;
        // Two or more documents force the markers on, as they show where one document ends and the
        // next begins.
        options.EmitDocumentMarkers = options.EmitDocumentMarkers || content.Documents.size() > 1;
        if (&document != &content.Documents.front())
            writer.Write(separator);
        if (content.IsValue)
            TYAMLWriterImpl(options, writer).WriteValue(*document.Root);
        else
            TYAMLWriterImpl(options, writer).WriteDocument(document);
    }
}

void WriteJSON(const TContent& content, TYAMLWriter& writer)
{
    for (const TYAMLDocument& document : content.Documents) {
        // Two documents give `[a,b]` and a list of one gives `[a]`. An empty list gives no text at
        // all, not `[]`.
        if (content.IsList)
            writer.Write(&document == &content.Documents.front() ? u"[" : u",");
        TJSONWriterImpl(content.Documents.front().Options, writer).WriteValue(*document.Root);
    }
    if (content.IsList && !content.Documents.empty())
        writer.Write(u"]");
}

void Encoded(const TContent& content, TStream& stream, bool allowMark, const std::function<void(TYAMLWriter&)>& write)
{
    // The options come from the first document, so there must be one. Without it the stream gets
    // nothing, not even a byte order mark.
    if (content.Documents.empty())
        return;
    const TYAMLEmitOptions& options = content.Documents.front().Options;
    TYAMLStreamWriter writer(stream, allowMark && options.WriteBOM, options.Encoding);
    write(writer);
    writer.Close();
}

/// A write that fails leaves the old file.
void ReplaceFile(const TContent& content, const QString& fileName, void (*write)(const TContent&, TStream&))
{
    // Without documents the old file stays, rather than being replaced by an empty one.
    if (content.Documents.empty())
        return;
    TMemoryStream bytes;
    write(content, bytes);
    WriteAllBytes(fileName, bytes.Bytes());
}

} // namespace

// `IsValue` makes `WriteYAML` write the root alone through `WriteValue`, not as a document.
TYAML::TContent::TContent(const TRef<TYAMLValue>& value, const TYAMLEmitOptions& options)
    : Documents{{.Root = value, .Options = options}}, IsValue(true)
{}

TYAMLParserOptions& TYAML::DefaultParserOptions()
{
    // One object for the whole program, made on the first call: a change through the reference is
    // seen by later callers.
    static TYAMLParserOptions options;
    return options;
}

TYAMLEmitOptions& TYAML::DefaultWriterOptions()
{
    static TYAMLEmitOptions options;
    return options;
}

TYAMLDocument TYAML::LoadFromString(const QString& text, const TYAMLParserOptions& options)
{
    return TYAMLParser(TInputReader(text), options).Parse();
}

TYAMLDocument TYAML::LoadFromStream(TStream& stream, const TYAMLParserOptions& options)
{
    return TYAMLParser(TInputReader::FromStream(stream), options).Parse();
}

TYAMLDocument TYAML::LoadFromFile(const QString& fileName, const TYAMLParserOptions& options)
{
    return ParserOfFile(fileName, options).Parse();
}

TYAML::TDocuments TYAML::LoadAllFromString(const QString& text, const TYAMLParserOptions& options)
{
    return TYAMLParser(TInputReader(text), options).ParseAll();
}

TYAML::TDocuments TYAML::LoadAllFromStream(TStream& stream, const TYAMLParserOptions& options)
{
    return TYAMLParser(TInputReader::FromStream(stream), options).ParseAll();
}

TYAML::TDocuments TYAML::LoadAllFromFile(const QString& fileName, const TYAMLParserOptions& options)
{
    return ParserOfFile(fileName, options).ParseAll();
}

QString TYAML::WriteToString(const TContent& content)
{
    TYAMLStringWriter writer;
    WriteYAML(content, writer, CRLF);
    return writer.ToString();
}

void TYAML::WriteToStream(const TContent& content, TStream& stream)
{
    Encoded(content, stream, true, [&](TYAMLWriter& writer) { WriteYAML(content, writer, {}); });
}

void TYAML::WriteToFile(const TContent& content, const QString& fileName)
{
    ReplaceFile(content, fileName, WriteToStream);
}

QString TYAML::WriteToJSONString(const TContent& content)
{
    TYAMLStringWriter writer;
    WriteJSON(content, writer);
    return writer.ToString();
}

void TYAML::WriteToJSONStream(const TContent& content, TStream& stream)
{
    // A list gets no byte order mark, whatever `WriteBOM` says.
    Encoded(content, stream, !content.IsList, [&](TYAMLWriter& writer) { WriteJSON(content, writer); });
}

void TYAML::WriteToJSONFile(const TContent& content, const QString& fileName)
{
    ReplaceFile(content, fileName, WriteToJSONStream);
}

} // namespace Quillax
