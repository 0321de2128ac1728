#pragma once

#include "Platform/Base/Exception.h"
#include "Platform/Text/Encoding.h"

#include <algorithm>

namespace Quillax {

/// What a repeated key of a block mapping does.
enum class TYAMLDuplicateKeyBehavior { dkOverwrite, dkError };

struct TYAMLParserOptions {
    TYAMLDuplicateKeyBehavior DuplicateKeyBehavior = TYAMLDuplicateKeyBehavior::dkOverwrite;
    /// Refuses what JSON forbids in strings, numbers, keys and arrays.
    bool JSONMode = false;
};

/// Mixed is flow style for small collections of plain scalars, and block style for the rest.
enum class TYAMLOutputFormat { yofBlock, yofFlow, yofMixed };
enum class TYAMLBlockScalarStyle { bssNone, bssLiteral, bssFolded };
enum class TYAMLBlockChompingIndicator { bciClip, bciStrip, bciKeep };

class TYAMLEmitOptions {
public:
    TEncoding Encoding = TEncoding::Utf8;
    bool WriteBOM = false;
    TYAMLOutputFormat Format = TYAMLOutputFormat::yofBlock;
    bool QuoteStrings = false;
    bool EmitDocumentMarkers = false;
    bool EmitTags = true;
    bool EmitExplicitNull = false;
    bool EmitTagDirectives = false;
    bool EmitYAMLDirective = false;
    /// For JSON only.
    bool PrettyPrint = true;
    /// How strings of several lines are written.
    TYAMLBlockScalarStyle BlockScalarStyle = TYAMLBlockScalarStyle::bssNone;
    TYAMLBlockChompingIndicator BlockChompingIndicator = TYAMLBlockChompingIndicator::bciClip;

    int GetIndentSize() const { return FIndentSize; }
    void SetIndentSize(int size) { FIndentSize = std::max(size, 1); }
    /// Kept for callers; no writer folds lines.
    int GetMaxLineLength() const { return FMaxLineLength; }
    void SetMaxLineLength(int length) { FMaxLineLength = std::max(length, 80); }

private:
    int FIndentSize = 2;
    int FMaxLineLength = 80;
};

using IYAMLParserOptions = TYAMLParserOptions;
using IYAMLEmitOptions = TYAMLEmitOptions;

class EYAMLParseException : public Exception {
public:
    EYAMLParseException(const QString& message, int line, int column)
        : Exception(message + QString(" at line %1, column %2").arg(line).arg(column)), Line(line), Column(column)
    {}

    int Line;
    int Column;
};

QUILLAX_EXCEPTION(EYAMLPathError, Exception);

} // namespace Quillax
