#include "Core/Lumexa/Parser.h"

#include "Core/Lumexa/Descriptors/VariableDescriptors.h"
#include "Core/Lumexa/NestingGuard.h"
#include "Core/Variables/Variable.h"

namespace Quillax {

using enum TTokenKind;
using enum TLumexaASTNodeType;
using enum TLumexaParserErrorType;

namespace {

template <class TNode, class... TArguments>
TNode& AddNode(TLumexaNode& parent, TTextPosition start, TArguments&&... arguments)
{
    TNode& node = parent.Add(std::make_unique<TNode>(std::forward<TArguments>(arguments)...));
    node.SetStartTextPosition(start);
    return node;
}

TRef<IVariableDescriptor> AsVariable(const TResolvedName& name)
{
    return name.NodeType == VariableName ? std::static_pointer_cast<IVariableDescriptor>(name.Descriptor) : nullptr;
}

} // namespace

TBaseLexer<TTokenKind>& TLumexaParser::StartLexer(TTextReader reader)
{
    return FOwnedLexer.emplace(std::move(reader));
}

const QString& TLumexaParser::CurrentWord()
{
    if (FWordToken != CurrentToken().GetTokenIndex()) {
        FWord = CurrentToken().ToString();
        FWordToken = CurrentToken().GetTokenIndex();
    }
    return FWord;
}

TResolvedName TLumexaParser::Resolve(const QString& name, TLumexaASTNodeType hint) const
{
    return FResolver ? FResolver->Resolve(name, hint) : TResolvedName();
}

/// Makes a node of the current token and consumes it.
template <class TNode>
TNode& TLumexaParser::AddWord(TLumexaNode& parent, TRef<IDescriptor> descriptor)
{
    // Each member holds on to the one before it, so a chain of them is a nesting too.
    TNestingGuard::CheckDepth(parent.GetChildNodeCount());
    const auto& word = CurrentToken();
    auto& node = AddNode<TNode>(parent, word.GetStartPosition(), CurrentWord(), std::move(descriptor));
    node.SetEndTextPosition(word.GetEndPosition());
    AdvanceToNext();
    return node;
}

void TLumexaParser::DoParse(TParseData& parseData)
{
    FUnknownVariable = nullptr;
    FWordToken = 0;
    parseData.AST = std::make_unique<TSourceASTNode>();
    TLumexaNode& source = *parseData.AST;
    source.SetStartTextPosition(Lexer().TextPosition());

    for (AdvanceToNext(); !Expect(tkEOF);) {
        if (Expect(tkPercent) && !FOptions.IgnorePercentExpressions) {
            if (!MatchPercentExpression(source, CurrentToken().GetStartPosition()))
                return;
        } else if (Expect(tkDollar) && !FOptions.IgnoreDollarExpressions) {
            if (!MatchDollarExpression(source, CurrentToken().GetStartPosition()))
                return;
        } else {
            FOwnedLexer->SkipPlainText();
            AdvanceToNext();
        }
    }
    source.SetEndTextPosition(PrevToken().GetEndPosition());
}

bool TLumexaParser::MatchPercentExpression(TLumexaNode& parent, TTextPosition position)
{
    if (NextIs(tkEOF)) {
        ++FFailures;
        ReportError(EmptyVariableReference);
        return false;
    }
    AdvanceToNext();
    return Expect(tkPercent) ? MatchEscape(parent, position, u"%"_s) : MatchReference(parent, position, tkPercent);
}

/// One or two dollar signs that no parenthesis follows are plain text.
bool TLumexaParser::MatchDollarExpression(TLumexaNode& parent, TTextPosition position)
{
    AdvanceToNext();
    if (AdvanceToNextIf(tkDollar))
        return !Expect(tkOpenParenthesis) || MatchEscape(parent, position, u"$("_s);
    return !AdvanceToNextIf(tkOpenParenthesis) || MatchReference(parent, position, tkCloseParenthesis);
}

/// The current token is the last one of the escape.
bool TLumexaParser::MatchEscape(TLumexaNode& parent, TTextPosition position, const QString& value)
{
    AdvanceToNext();
    AddNode<TEscapedNode>(parent, position, value).SetEndTextPosition(CurrentToken().GetStartPosition());
    return true;
}

/// From after the opening token up to and including the closing one.
bool TLumexaParser::MatchReference(TLumexaNode& parent, TTextPosition position, TTokenKind closing)
{
    const TNestingGuard nesting;
    auto chain = FResolver ? FResolver->TakeChain() : TLumexaResolver::TChain();
    const TFinally restore([&] {
        if (FResolver)
            FResolver->RestoreChain(std::move(chain));
    });

    if (!MatchExpression(parent, position, closing))
        return false;
    if (AdvanceToNextIf(closing))
        return true;
    ReportError(closing == tkPercent ? ExpectedPercent : ExpectedCloseParenthesis);
    return false;
}

bool TLumexaParser::MatchExpression(TLumexaNode& parent, TTextPosition position, TTokenKind closing)
{
    const bool expand = !AdvanceToNextIf(tkExclamation);
    if (!Expect(tkText))
        return Fail(UnknownVariableOrObject, closing);

    const TTokenKind next = LookAheadToken().GetTokenKind();
    const TLumexaASTNodeType hint = next == tkDot ? VariableNamespace : next == closing ? VariableName : Unknown;
    const TResolvedName word = Resolve(CurrentWord(), hint);

    const int failuresBefore = FFailures;
    const auto finish = [&](TLumexaASTNodeBase& node, bool matched) {
        if (&node != FUnknownVariable) {
            node.IsInvalid = FFailures != failuresBefore;
            node.SetEndTextPosition(CurrentToken().GetEndPosition());
        }
        return matched;
    };

    if (word.NodeType == ObjectName) {
        auto& object = AddNode<TObjectExpressionNode>(parent, position);
        return finish(object, MatchObjectExpression(object, closing, word.Descriptor));
    }
    auto& expression = AddNode<TVariableExpressionNode>(parent, position);
    if (word.NodeType == VariableNamespace)
        return finish(expression, MatchVariableNamespaceExpression(expression, closing));
    expression.ExpandExpression = expand;
    return finish(expression, MatchVariableExpression(expression, closing, word));
}

bool TLumexaParser::MatchObjectExpression(TObjectExpressionNode& object, TTokenKind closing,
                                          TRef<IDescriptor> descriptor)
{
    AddWord<TObjectNameNode>(object, std::move(descriptor));
    if (Expect(closing))
        return true;
    if (!AdvanceToNextIf(tkDot))
        return Fail(ExpectedPeriodOrClosingToken, closing);
    return Expect(tkText) ? MatchPropertiesAndFunctions(object, closing) : Fail(UnknownProperty, closing);
}

bool TLumexaParser::MatchPropertiesAndFunctions(TObjectExpressionNode& object, TTokenKind closing)
{
    do {
        if (Expect(tkText)) {
            const TResolvedName member = Resolve(CurrentWord(), ObjectProperty);
            if (member.NodeType == ObjectProperty)
                AddWord<TObjectPropertyNode>(object, member.Descriptor);
            else if (member.NodeType != FunctionExpression)
                return Fail(UnknownProperty, closing);
            else if (!MatchFunction(object, member.Descriptor))
                return false;
        }
        if (!AdvanceToNextIf(tkDot) && !Expect(closing))
            return Fail(ExpectedPeriod, closing);
    } while (!Expect(closing));
    return true;
}

bool TLumexaParser::MatchVariableNamespaceExpression(TVariableExpressionNode& expression, TTokenKind closing)
{
    AddWord<TNamespaceNode>(expression).SetStartTextPosition(expression.GetStartTextPosition());
    if (!AdvanceToNextIf(tkDot))
        return Fail(ExpectedPeriod, closing);
    if (!Expect(tkText))
        return Fail(UnknownVariableOrObject, closing);

    const bool matched = MatchVariableExpression(expression, closing, Resolve(CurrentWord(), VariableName));
    // Through its namespace, an environment variable gives the value it had at the start.
    if (expression.Descriptor && expression.GetVariable()->GetVariableScope() == TVariableScope::vtEnvironment)
        expression.Descriptor->UseDefault = true;
    return matched;
}

/// `word` is what the current token, the first of the name, denotes by itself.
bool TLumexaParser::MatchVariableExpression(TVariableExpressionNode& expression, TTokenKind closing,
                                            const TResolvedName& word)
{
    auto& name = AddWord<TVariableNameNode>(expression);
    const qsizetype wordLength = name.Name.size();
    if (!MatchParenthesesInName(name, closing))
        return Fail(ExpectedPeriodOrClosingToken, closing);

    expression.Descriptor = name.Name.size() == wordLength ? AsVariable(word) : nullptr;
    if (!expression.Descriptor)
        expression.Descriptor = AsVariable(Resolve(name.Name, Source));

    if (Expect(tkDot))
        return MatchNamespacedVariableExpression(expression, closing);
    if (!Expect(closing))
        return Fail(ExpectedPeriodOrClosingToken, closing);
    return expression.Descriptor || FailUnknownVariable(expression, name.Name, closing);
}

/// Takes in the rest of a name such as ProgramFiles(x86). False at a ")" that closes nothing.
bool TLumexaParser::MatchParenthesesInName(TVariableNameNode& name, TTokenKind closing)
{
    for (int depth = 0; Expect(tkText) || Expect(tkOpenParenthesis) || Expect(tkCloseParenthesis); AdvanceToNext()) {
        depth += Expect(tkOpenParenthesis) - Expect(tkCloseParenthesis);
        if (depth < 0)
            return closing == tkCloseParenthesis;
        name.Name += CurrentToken().GetValue();
        name.SetEndTextPosition(CurrentToken().GetEndPosition());
    }
    return true;
}

/// What follows a dot is a function of the variable so far, or else more of a dotted name.
bool TLumexaParser::MatchNamespacedVariableExpression(TVariableExpressionNode& expression, TTokenKind closing)
{
    QString fullName = expression.GetNameNode()->Name + u'.';
    AdvanceToNext();
    if (!Expect(tkText))
        return Fail(UnknownProperty, closing);

    bool isResolved = expression.Descriptor != nullptr;
    for (int parts = 1; !Expect(closing);) {
        fullName += CurrentToken().GetValue();
        if (Expect(tkText)) {
            TNestingGuard::CheckDepth(++parts);
            if (!MatchDottedPart(expression, fullName, isResolved))
                return false;
        } else if (!AdvanceToNextIf(tkDot)) {
            Fail(ExpectedPeriodOrClosingToken, closing);
            return false;
        } else if (!Expect(closing) && !Expect(tkText)) {
            Fail(ExpectedText, closing);
            return false;
        }
    }
    return isResolved || FailUnknownVariable(expression, fullName, closing);
}

/// `isResolved` says whether the name up to the part before is known, and then whether it is with this one.
bool TLumexaParser::MatchDottedPart(TVariableExpressionNode& expression, const QString& fullName, bool& isResolved)
{
    if (isResolved) {
        const TResolvedName member = Resolve(CurrentWord(), FunctionExpression);
        if (member.NodeType == FunctionExpression)
            return MatchFunction(expression, member.Descriptor);
    }
    auto variable = AsVariable(Resolve(fullName, VariableName));
    isResolved = variable != nullptr;
    if (isResolved) {
        expression.Descriptor = std::move(variable);
        expression.GetNameNode()->Name = fullName;
        expression.GetNameNode()->SetEndTextPosition(CurrentToken().GetEndPosition());
    }
    AdvanceToNext();
    return true;
}

/// A function's name, and its arguments if it has any.
bool TLumexaParser::MatchFunction(TLumexaNode& parent, TRef<IDescriptor> descriptor)
{
    auto& function = AddWord<TFunctionExpressionNode>(parent, std::move(descriptor));
    if (Expect(tkOpenBracket))
        return MatchFunctionExpression(function, tkOpenBracket, tkCloseBracket);
    return !Expect(tkOpenParenthesis) || MatchFunctionExpression(function, tkOpenParenthesis, tkCloseParenthesis);
}

bool TLumexaParser::MatchFunctionExpression(TFunctionExpressionNode& function, TTokenKind opener, TTokenKind closing)
{
    AdvanceToNext();
    AdvanceToNextIf(opener); // A doubled opener counts once.
    EatAnyWhiteSpace();
    while (!Expect(closing) && !Expect(tkEOF)) {
        EatAnyWhiteSpace();
        if (!MatchParameter(AddNode<TParameterNode>(function, CurrentToken().GetStartPosition()), closing))
            return false;
        EatAnyWhiteSpace();
        if (!AdvanceToNextIf(tkComma) && !Expect(closing) && !Fail(ExpectedCommaOrCloseParen, closing))
            return false;
    }
    return AdvanceToNextIf(closing) || Fail(ExpectedClosingToken, closing);
}

bool TLumexaParser::MatchParameter(TParameterNode& parameter, TTokenKind closing)
{
    bool matched = true;
    while (matched && !Expect(tkComma) && !Expect(closing) && !Expect(tkWhiteSpace) && !Expect(tkEOF)) {
        const TTextPosition position = Lexer().TextPosition();
        switch (const TTokenKind kind = CurrentToken().GetTokenKind()) {
        case tkText:
            AddNode<TLiteralNode>(parameter, position, CurrentToken().ToString());
            AdvanceToNext();
            break;
        case tkSingleQuote:
        case tkDoubleQuote:
            matched = MatchQuotedTextExpression(parameter, kind);
            break;
        case tkPercent:
            matched = MatchPercentExpression(parameter, position);
            break;
        case tkDollar:
            matched = MatchDollarExpression(parameter, position);
            break;
        default:
            return Fail(UnknownVariableOrObject, closing);
        }
    }
    return matched;
}

bool TLumexaParser::MatchQuotedTextExpression(TParameterNode& parameter, TTokenKind quote)
{
    QString text;
    for (AdvanceToNext(); !Expect(quote) && !Expect(tkEOF); AdvanceToNext()) {
        if (Expect(tkLineEnd))
            return Fail(UnexpectedLineEnding, quote);
        if (Expect(tkEscape)) {
            if (!NextIs(quote) && !NextIs(tkEscape))
                return Fail(UnexpectedEscape, quote);
            AdvanceToNext();
        }
        text += CurrentToken().GetValue();
    }
    parameter.Add(std::make_unique<TLiteralNode>(text));
    AdvanceToNextIf(quote);
    return true;
}

void TLumexaParser::EatAnyWhiteSpace()
{
    while (AdvanceToNextIf(tkWhiteSpace)) {
    }
}

} // namespace Quillax
