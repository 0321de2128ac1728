// What the expression parser says about a faulty text, and how it gets past the fault.

#include "Core/Lumexa/Parser.h"

#include "Platform/Text/Format.h"

namespace Quillax {

using enum TLumexaParserErrorType;

namespace {

/// A format of the token's text (argument 0) and the extra text (argument 1).
const char* MessageFormat(TLumexaParserErrorType errorType)
{
    switch (errorType) {
    case ExpectedPercent:
        return R"(Expected %% or . or ( but got "%s".)";
    case ExpectedCommaOrOpenParen:
        return R"(Expected , or ( but got "%s".)";
    case ExpectedCommaOrCloseParen:
        return R"(Expected , or ) but got "%s".)";
    case ExpectedPeriodOrClosingToken:
        return R"(Expected . or %1:s but got "%0:s".)";
    case ExpectedOpenParenthesis:
        return R"(Expected ( but got "%s".)";
    case ExpectedCloseParenthesis:
        return R"(Expected ) but got "%s".)";
    case ExpectedClosingToken:
        return R"(Expected %1:s but got "%0:s".)";
    case ExpectedPeriodOrPercentOrOpenBracket:
        return R"(Expected Period or Percent but got "%s".)";
    case ExpectedText:
        return "Expected text but got [%s]";
    case ExpectedPeriod:
        return R"(Expected . but got "%s".)";
    case EmptyVariableReference:
        return "Empty Variable Reference.";
    case Unclosed:
        return "Unclosed Variable reference.";
    case WhitespaceNotAllowed:
        return "Whitespace not allowed in variable/object/property names.";
    case InvalidChar:
        return R"(Invalid Characters(s) - "%1:s".)";
    case UnexpectedLineEnding:
        return "Unexpected line ending.";
    case UnexpectedEscape:
        return "Unexpected escape character [%s]";
    case UnknownNameSpaceOrObject:
        return R"(NameSpace\Variable "%s" does not exist!)";
    case UnknownVariableOrObject:
        return R"(Variable\Object "%s" does not exist!)";
    case UnknownVariable:
        return R"(Variable "%s" does not exist!)";
    case UnknownObject:
        return R"(Object "%s" does not exist!)";
    case UnknownProperty:
        return R"(Property "%s" does not exist!)";
    }
    return "";
}

QString ClosingText(TTokenKind closing)
{
    if (closing == TTokenKind::tkPercent)
        return "%";
    return closing == TTokenKind::tkCloseBracket ? "]" : ")";
}

} // namespace

QString TLumexaParser::GetErrorString(TLumexaParserErrorType errorType, const QString& tokenText,
                                      const QString& extra) const
{
    return Format(MessageFormat(errorType), tokenText, extra);
}

bool TLumexaParser::Fail(TLumexaParserErrorType errorType, TTokenKind closing)
{
    ++FFailures;
    ReportError(errorType, ClosingText(closing));
    return RecoverFromError(closing);
}

/// The current token closes the reference.
bool TLumexaParser::FailUnknownVariable(TVariableExpressionNode& expression, const QString& name, TTokenKind closing)
{
    ++FFailures;
    TVariableNameNode& nameNode = *expression.GetNameNode();
    ReportError(UnknownVariableOrObject, nameNode.GetStartTextPosition(), CurrentToken().GetStartPosition(), name, {});

    nameNode.Name = name;
    expression.Descriptor = nullptr;
    if (expression.GetChildNodeCount() == 1) {
        FUnknownVariable = &expression;
        expression.SetEndTextPosition(CurrentToken().GetEndPosition());
    }
    return RecoverFromError(closing);
}

/// Skips to just before the closing token, so parsing goes on only when it stood on that token already.
bool TLumexaParser::RecoverFromError(TTokenKind closing)
{
    while (!IsAtEnd() && !NextIs(closing) && !NextIs(TTokenKind::tkEOF))
        AdvanceToNext();
    return Expect(closing) || Expect(TTokenKind::tkEOF);
}

} // namespace Quillax
