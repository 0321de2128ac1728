#pragma once

#include "Core/Lumexa/ExpressionOptions.h"
#include "Core/Lumexa/Lexer.h"
#include "Core/Lumexa/Parsing/BaseParser.h"
#include "Core/Lumexa/Resolver.h"

namespace Quillax {

enum class TLumexaParserErrorType {
    ExpectedPercent,
    ExpectedCommaOrOpenParen,
    ExpectedCommaOrCloseParen,
    ExpectedPeriodOrClosingToken,
    ExpectedOpenParenthesis,
    ExpectedCloseParenthesis,
    ExpectedClosingToken,
    ExpectedPeriodOrPercentOrOpenBracket,
    ExpectedText,
    ExpectedPeriod,
    EmptyVariableReference,
    Unclosed,
    WhitespaceNotAllowed,
    InvalidChar,
    UnexpectedLineEnding,
    UnexpectedEscape,
    UnknownNameSpaceOrObject,
    UnknownVariableOrObject,
    UnknownVariable,
    UnknownObject,
    UnknownProperty,
};

using TLumexaParserOptions = TExpressionOptions;

/// Finds the references and escapes of a text, resolving names as it goes, so that an unknown one is a parse error.
/// It stops at the first reference that fails. That reference stays in the tree: as a variable expression without a
/// variable when only its name is unknown, and otherwise marked invalid. Too deep a nesting raises.
class TLumexaParser final : public TBaseParser<TTokenKind, TLumexaASTNodeType, TLumexaParserErrorType> {
public:
    /// Without a resolver no name is known.
    TLumexaParser(TLumexaParserOptions options, IObjectTypeResolver* resolver) : FOptions(options), FResolver(resolver)
    {}

protected:
    TBaseLexer<TTokenKind>& StartLexer(TTextReader reader) override;
    void DoParse(TParseData& parseData) override;
    QString GetErrorString(TLumexaParserErrorType errorType, const QString& tokenText,
                           const QString& extra) const override;

private:
    // Each rule answers whether parsing can go on. `closing` is the token that ends the reference or the call.
    bool MatchPercentExpression(TLumexaNode& parent, TTextPosition position);
    bool MatchDollarExpression(TLumexaNode& parent, TTextPosition position);
    bool MatchEscape(TLumexaNode& parent, TTextPosition position, const QString& value);
    bool MatchReference(TLumexaNode& parent, TTextPosition position, TTokenKind closing);
    bool MatchExpression(TLumexaNode& parent, TTextPosition position, TTokenKind closing);

    bool MatchObjectExpression(TObjectExpressionNode& object, TTokenKind closing, TRef<IDescriptor> descriptor);
    bool MatchPropertiesAndFunctions(TObjectExpressionNode& object, TTokenKind closing);

    bool MatchVariableNamespaceExpression(TVariableExpressionNode& expression, TTokenKind closing);
    bool MatchVariableExpression(TVariableExpressionNode& expression, TTokenKind closing, const TResolvedName& word);
    bool MatchParenthesesInName(TVariableNameNode& name, TTokenKind closing);
    bool MatchNamespacedVariableExpression(TVariableExpressionNode& expression, TTokenKind closing);
    bool MatchDottedPart(TVariableExpressionNode& expression, const QString& fullName, bool& isResolved);

    bool MatchFunction(TLumexaNode& parent, TRef<IDescriptor> descriptor);
    bool MatchFunctionExpression(TFunctionExpressionNode& function, TTokenKind opener, TTokenKind closing);
    bool MatchParameter(TParameterNode& parameter, TTokenKind closing);
    bool MatchQuotedTextExpression(TParameterNode& parameter, TTokenKind quote);
    void EatAnyWhiteSpace();

    /// The text of the current token, made once for the resolver and the node both.
    const QString& CurrentWord();
    TResolvedName Resolve(const QString& name, TLumexaASTNodeType hint) const;
    bool NextIs(TTokenKind kind) const { return LookAheadToken().IsTokenKind(kind); }
    template <class TNode>
    TNode& AddWord(TLumexaNode& parent, TRef<IDescriptor> descriptor = nullptr);

    bool Fail(TLumexaParserErrorType errorType, TTokenKind closing);
    bool FailUnknownVariable(TVariableExpressionNode& expression, const QString& name, TTokenKind closing);
    bool RecoverFromError(TTokenKind closing);

    TLumexaParserOptions FOptions;
    IObjectTypeResolver* FResolver;
    /// In place: most parses are of short texts, and each one needs a lexer.
    std::optional<TLumexaLexer> FOwnedLexer;
    /// Counts what is wrong, reported or dropped.
    int FFailures = 0;
    /// The last reference of which nothing was wrong but that its name is unknown.
    const TLumexaNode* FUnknownVariable = nullptr;
    QString FWord;
    int FWordToken = 0;
};

} // namespace Quillax
