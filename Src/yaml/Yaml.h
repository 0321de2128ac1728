#pragma once

// The front door of the YAML and JSON library.
//
//     const TYAMLDocument answer = TYAML::LoadFromString(text);
//     const QString secret = answer.AsMapping()->GetObj("data")->GetObjectString("value");

#include "yaml/Document.h"

namespace Quillax {

class TStream;

struct TYAML {
    using TDocuments = std::vector<TYAMLDocument>;

    /// What the write operations take: a value with options, a document, or several, which all use the first's options.
    struct TContent {
        TContent(const TRef<TYAMLValue>& value, const TYAMLEmitOptions& options = DefaultWriterOptions());
        TContent(const TYAMLDocument& document) : Documents{document} {}
        TContent(TDocuments documents) : Documents(std::move(documents)), IsList(true) {}

        TDocuments Documents;
        bool IsList = false;
        bool IsValue = false;
    };

    static TYAMLDocument CreateMapping() { return {Create<TYAMLMapping>()}; }
    static TYAMLDocument CreateSequence() { return {Create<TYAMLSequence>()}; }
    static TYAMLDocument CreateSet() { return {Create<TYAMLSet>()}; }
    /// Shared by the process: change them only before other threads use the library.
    static TYAMLParserOptions& DefaultParserOptions();
    static TYAMLEmitOptions& DefaultWriterOptions();

    // These raise `EYAMLParseException`. A file whose name ends in ".json" is read in JSON mode.
    static TYAMLDocument LoadFromString(const QString& text,
                                        const TYAMLParserOptions& options = DefaultParserOptions());
    static TYAMLDocument LoadFromStream(TStream& stream, const TYAMLParserOptions& options = DefaultParserOptions());
    static TYAMLDocument LoadFromFile(const QString& fileName,
                                      const TYAMLParserOptions& options = DefaultParserOptions());
    static TDocuments LoadAllFromString(const QString& text,
                                        const TYAMLParserOptions& options = DefaultParserOptions());
    static TDocuments LoadAllFromStream(TStream& stream, const TYAMLParserOptions& options = DefaultParserOptions());
    static TDocuments LoadAllFromFile(const QString& fileName,
                                      const TYAMLParserOptions& options = DefaultParserOptions());

    // Several documents get markers in YAML, and a list of documents is one array in JSON. An empty list writes
    // nothing and makes no file.
    static QString WriteToString(const TContent& content);
    static void WriteToStream(const TContent& content, TStream& stream);
    static void WriteToFile(const TContent& content, const QString& fileName);
    static QString WriteToJSONString(const TContent& content);
    static void WriteToJSONStream(const TContent& content, TStream& stream);
    static void WriteToJSONFile(const TContent& content, const QString& fileName);
};

} // namespace Quillax
