/*
 * Declares the recursive-descent parser and all the state that its methods share. The token
 * helpers move FCurrent forward, ParseDocument reads the root through ParseValue, and the value
 * and collection methods work from the token where the previous one stopped. One object reads its
 * input once from front to back, so Parse and ParseAll continue from wherever the lexer stands.
 */
#pragma once

#include "yaml/Directives.h"
#include "yaml/Lexer.h"
#include "yaml/TextCache.h"

namespace Quillax {

/// Reads one input. Its failures are `EYAMLParseException`.
class TYAMLParser {
public:
    TYAMLParser(TInputReader reader, const TYAMLParserOptions& options);

    /// The first document.
    TYAMLDocument Parse();
    /// At least one.
    std::vector<TYAMLDocument> ParseAll();

private:
    /// Where a value goes.
    struct TPlace {
        // Null for the root, which ReadPlainText uses to detect a missing colon.
        TYAMLValue* Parent = nullptr;
        /// The indentation of its key or dash, in block style.
        std::optional<int> OwnerIndent;
        // Already resolved by ParseTaggedValue; empty when the value has no tag of its own.
        QString Tag;
    };

    // What an alias needs: the node to return and how far that node reaches downwards.
    struct TAnchor {
        TRef<TYAMLValue> Value;
        // Levels below the value itself, so 0 for a scalar. An alias adds it to its own depth.
        int Height = 0;
    };

    static constexpr char UnexpectedToken[] = "Unexpected token in value context : ";
    static constexpr char UnmatchedBracket[] = "Unexpected closing bracket \"]\" - no matching opening bracket";
    static constexpr char UnmatchedBrace[] = "Unexpected closing brace \"}\" - no matching opening brace";

    // Parser.cpp
    [[noreturn]] void Fail(const QString& message) const;
    static QString NameOf(TYAMLTokenKind kind);
    bool At(TYAMLTokenKind kind) const { return FCurrent.TokenKind == kind; }
    bool AtText() const { return At(TYAMLTokenKind::Value) || At(TYAMLTokenKind::QuotedString); }
    // Not const, because looking for the colon may fetch a token from the lexer. FCurrent stays as
    // it is.
    bool AtKey() { return AtText() && Peek().TokenKind == TYAMLTokenKind::Colon; }
    bool AtDocumentBoundary() const;
    const TYAMLToken& Peek();
    TYAMLToken NextToken();
    bool MatchToken(TYAMLTokenKind kind);
    void ExpectToken(TYAMLTokenKind kind);
    void SkipNewlines();
    void TakeSameLineComment(TYAMLValue& value);
    void ReadDirectives();
    TYAMLDocument ParseDocument();

    // ParseValues.cpp
    TRef<TYAMLValue> ParseValue(const TPlace& place);
    bool IsValueLeftOut(const TPlace& place);
    void Reach(int depth);
    TRef<TYAMLValue> ParseScalar(const TPlace& place);
    QString ReadPlainText(const TPlace& place);
    void CheckBareWord(const QString& text) const;
    TRef<TYAMLValue> ParseAnchoredValue(const TPlace& place);
    TRef<TYAMLValue> ParseAlias();
    TRef<TYAMLValue> ParseTaggedContent(const TPlace& place);
    // Takes its place by value, since it fills in the tag before passing it on.
    TRef<TYAMLValue> ParseTaggedValue(TPlace place);

    // ParseCollections.cpp
    template <class T>
    TRef<T> Open(const TPlace& place);
    TYAMLToken ReadKey();
    TRef<TYAMLValue> ParseMapping(const TPlace& place);
    TRef<TYAMLValue> ParseItems(const TPlace& place);
    TRef<TYAMLValue> ParseFlowSequence(const TPlace& place);
    void ParseFlowItems(TYAMLSequence& sequence);
    TRef<TYAMLValue> ParseFlowMapping(const TPlace& place);
    void CloseFlow(TYAMLCollection& collection, const TPlace& place);

    TYAMLParserOptions FOptions;
    // Must stay between FOptions and FCurrent: members are initialized in declaration order, and
    // FCurrent is the first token drawn from this lexer.
    TYAMLLexer FLexer;
    TYAMLToken FCurrent;
    // The token after FCurrent, empty until something peeks.
    std::optional<TYAMLToken> FPeeked;
    // Filled before a document starts, used to resolve its tags, then handed over with its result.
    TYAMLDirectives FDirectives;
    QHash<QString, TAnchor> FAnchors;
    QStringList FPendingComments;
    TTextCache FKeys;
    TTextCache FShortTexts;
    bool FIsDocumentLevel = true; ///< Until comments have been given to a collection, the root takes none.
    // Counts the ParseValue calls now active, including those that only read an anchor or a tag.
    int FDepth = 0;
    int FDeepest = 0; ///< Within the anchored value being read.
};

} // namespace Quillax
