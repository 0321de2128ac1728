#pragma once

#include "yaml/InputReader.h"
#include "yaml/Options.h"
#include "yaml/Path.h"

namespace Quillax::Yaml {

inline constexpr char MissingEndQuote[] = "Missing end quote in YAML path.";
inline constexpr char MissingParenthesis[] = "Missing closing parenthesis in filter expression.";
inline constexpr char InvalidFilter[] = "Invalid filter expression in YAML path.";

/// The text of a path, in which blanks may stand between the parts.
class TPathReader : public TInputReader {
public:
    using TInputReader::TInputReader;

    void SkipBlanks()
    {
        ReadWhile([](QChar c) { return c <= u' '; });
    }
    bool Take(QStringView text)
    {
        SkipBlanks();
        return Accept(text);
    }
    static void Require(bool condition, const char* otherwise)
    {
        if (!condition)
            throw EYAMLPathError(otherwise);
    }
};

/// Reads a filter expression up to its closing parenthesis.
TYAMLFilter ParseFilterExpression(TPathReader& reader);

} // namespace Quillax::Yaml
