#pragma once

#include "Platform/Base/Enum.h"
#include "yaml/InputReader.h"

#include <vector>

namespace Quillax {

/// Messages call the first "EOF", which is the name of a macro.
QUILLAX_ENUM(TYAMLTokenKind, End, NewLine, Indent, Key, Value, SequenceItem, Colon, Comma, LBracket, RBracket, LBrace,
             RBrace, QuotedString, Literal, Folded, Directive, DocStart, DocEnd, Anchor, Alias, Tag, Comment, SetItem);

struct TYAMLToken {
    TYAMLTokenKind TokenKind = TYAMLTokenKind::End;
    QString Prefix; ///< The named handle of a tag, without its marks.
    QString Value;
    int Line = 0;
    int Column = 0;
    /// That of the token's line or, after a dash, of the item's content.
    int IndentLevel = 0;
    bool StartsLine = false;
};

/// How deep values may nest, in blocks and between brackets alike, so that what is written can be read back.
inline constexpr int YAMLMostNesting = 256;
inline constexpr char YAMLNestingError[] = "Maximum nesting depth exceeded";

class TYAMLLexer {
public:
    TYAMLLexer(TInputReader reader, bool jsonMode) : FReader(std::move(reader)), FJSONMode(jsonMode) {}

    /// Raises `EYAMLParseException`.
    TYAMLToken NextToken();

private:
    [[noreturn]] void Fail(const QString& message) const;
    bool InFlow() const { return !FBrackets.isEmpty(); }

    // Lexer.cpp
    bool StartLine();
    void SkipLineBreaksInFlow();
    TYAMLTokenKind ReadToken(TYAMLToken& token);
    TYAMLTokenKind ReadPunctuation(QChar c, int indentLevel);
    bool IsItemIndicator() const;
    void StartItem(TYAMLToken& token);
    void ReadTag(TYAMLToken& token);
    QString ReadName(const char* otherwise);

    // PlainScalars.cpp
    QString ReadPlainScalar();
    QString ReadContinuation();
    bool IsTimestampStart() const;
    QString ReadJSONScalar();
    QString ReadJSONWord();
    QString ReadJSONNumber();
    QString ReadJSONTimestamp();

    // QuotedScalars.cpp
    QString ReadDoubleQuotedString();
    QString ReadSingleQuotedString();
    bool AcceptLineContinuation();
    QString ReadEscape();
    char32_t ReadHexEscape(int digits, const char* otherwise);
    QString ReadBlockScalar();
    QStringList ReadBlockLines(int indicator, bool folded);

    TInputReader FReader;
    bool FJSONMode;
    std::vector<int> FIndentStack{0};
    QString FBrackets; ///< The open ones.
    int FIndentLevel = 0;
    int FOwnerIndent = -1; ///< Of the last key or dash, which a block scalar has to exceed.
    bool FAtLineStart = true;
    bool FAfterDash = false;      ///< Only dashes have come on this line so far.
    bool FInValueContext = false; ///< After a colon, where further colons are text.
};

} // namespace Quillax
