#include "yaml/Yaml.h"

#include "Platform/Files/FileStatus.h"
#include "Platform/Files/SafeReplace.h"
#include "Platform/Files/Stream.h"
#include "yaml/Emitter.h"
#include "yaml/JsonReader.h"
#include "yaml/JsonWriter.h"
#include "yaml/Parser.h"

#include <sys/mman.h>
#include <unistd.h>

namespace Quillax {
namespace {

using TContent = TYAML::TContent;

using TDocuments = TYAML::TDocuments;

/// A JSON text is read by the JSON reader where it can be, and by the general one where it holds more or an error.
template <class TText>
std::optional<TYAMLDocument> PlainJSON(const TText& text, const TYAMLParserOptions& options)
{
    return options.JSONMode ? ReadPlainJSON(text) : std::nullopt;
}

/// The bytes go once they are decoded, so that they are not held while the text is parsed.
TYAMLParser GeneralParser(QByteArray bytes, const TYAMLParserOptions& options)
{
    TInputReader reader = TInputReader::FromBytes(std::exchange(bytes, {}));
    return {std::move(reader), options};
}

TYAMLDocument LoadBytes(QByteArray bytes, const TYAMLParserOptions& options)
{
    auto document = PlainJSON(QByteArrayView(bytes), options);
    return document ? *std::move(document) : GeneralParser(std::move(bytes), options).Parse();
}

TDocuments LoadAllBytes(QByteArray bytes, const TYAMLParserOptions& options)
{
    if (auto document = PlainJSON(QByteArrayView(bytes), options))
        return {*std::move(document)};
    return GeneralParser(std::move(bytes), options).ParseAll();
}

TYAMLParserOptions OptionsOfFile(const QString& fileName, TYAMLParserOptions options)
{
    options.JSONMode = options.JSONMode || EndsText(u".json", fileName);
    return options;
}

void WriteYAML(const TContent& content, TYAMLWriter& writer, QStringView separator)
{
    for (const TYAMLDocument& document : content.Documents) {
        TYAMLEmitOptions options = content.Documents.front().Options;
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
        if (content.IsList)
            writer.Write(&document == &content.Documents.front() ? u"[" : u",");
        TJSONWriterImpl(content.Documents.front().Options, writer).WriteValue(*document.Root);
    }
    if (content.IsList && !content.Documents.empty())
        writer.Write(u"]");
}

void Encoded(const TContent& content, TStream& stream, bool allowMark, const std::function<void(TYAMLWriter&)>& write)
{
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
    if (content.Documents.empty())
        return;
    TMemoryStream bytes;
    write(content, bytes);
    WriteAllBytes(fileName, bytes.Bytes());
}

/// Gives back to the system the whole pages of the bytes before the place, which then read as zeros.
void ForgetPages(const QByteArray& bytes, const char* before)
{
    static const std::uintptr_t pageSize = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t start = (std::uintptr_t(bytes.constData()) + pageSize - 1) & ~(pageSize - 1);
    const std::uintptr_t end = std::uintptr_t(before) & ~(pageSize - 1);
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
}

/// A large JSON file need not stay whole in memory while it is read: the JSON reader gives back what it has read, and
/// where it leaves the file to the general reader, that reads the file again. Only a file proper can be read again: a
/// pipe or a device gives its bytes once, so they are kept, as they are where nothing has been given back.
template <class TParse>
auto LoadFile(const QString& fileName, const TYAMLParserOptions& options, TParse parse)
{
    const TYAMLParserOptions fileOptions = OptionsOfFile(fileName, options);
    if (!fileOptions.JSONMode) {
        TYAMLParser parser(TInputReader::FromFile(fileName), fileOptions);
        return parse(parser);
    }
    QByteArray bytes = ReadAllBytes(fileName);
    const auto status = FindStatus(fileName);
    bool isGivenBack = false;
    std::function<void(const char*)> giveBack;
    if (status && status->Kind == TFileKind::File)
        giveBack = [&bytes, &isGivenBack](const char* before) {
            isGivenBack = true;
            ForgetPages(bytes, before);
        };
    if (auto document = ReadPlainJSON(bytes, giveBack))
        return std::invoke_result_t<TParse, TYAMLParser&>{*std::move(document)};
    if (isGivenBack)
        bytes = QByteArray(); // What is left of them goes before the file is read again.
    TYAMLParser parser = isGivenBack ? TYAMLParser(TInputReader::FromFile(fileName), fileOptions)
                                     : GeneralParser(std::move(bytes), fileOptions);
    return parse(parser);
}

} // namespace

TYAML::TContent::TContent(const TRef<TYAMLValue>& value, const TYAMLEmitOptions& options)
    : Documents{{.Root = value, .Options = options}}, IsValue(true)
{}

TYAMLParserOptions& TYAML::DefaultParserOptions()
{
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
    auto document = PlainJSON(QStringView(text), options);
    return document ? *std::move(document) : TYAMLParser(TInputReader(text), options).Parse();
}

TYAMLDocument TYAML::LoadFromStream(TStream& stream, const TYAMLParserOptions& options)
{
    return LoadBytes(stream.ReadToEnd(), options);
}

TYAMLDocument TYAML::LoadFromFile(const QString& fileName, const TYAMLParserOptions& options)
{
    return LoadFile(fileName, options, [](TYAMLParser& parser) { return parser.Parse(); });
}

TYAML::TDocuments TYAML::LoadAllFromString(const QString& text, const TYAMLParserOptions& options)
{
    if (auto document = PlainJSON(QStringView(text), options))
        return {*std::move(document)};
    return TYAMLParser(TInputReader(text), options).ParseAll();
}

TYAML::TDocuments TYAML::LoadAllFromStream(TStream& stream, const TYAMLParserOptions& options)
{
    return LoadAllBytes(stream.ReadToEnd(), options);
}

TYAML::TDocuments TYAML::LoadAllFromFile(const QString& fileName, const TYAMLParserOptions& options)
{
    return LoadFile(fileName, options, [](TYAMLParser& parser) { return parser.ParseAll(); });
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
    Encoded(content, stream, !content.IsList, [&](TYAMLWriter& writer) { WriteJSON(content, writer); });
}

void TYAML::WriteToJSONFile(const TContent& content, const QString& fileName)
{
    ReplaceFile(content, fileName, WriteToJSONStream);
}

} // namespace Quillax
