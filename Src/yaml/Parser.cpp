/*
 * Drives the parse document by document and supplies the token primitives that the value methods
 * build on. Parse stops after the first document, while ParseAll repeats directives and document
 * until the input ends. Both pass errors on as EYAMLParseException with a position. The parser
 * looks at FCurrent and at most one token beyond it, held in FPeeked.
 */
#include "yaml/Parser.h"

#include "Platform/Text/Format.h"

namespace Quillax {

using enum TYAMLTokenKind;

TYAMLParser::TYAMLParser(TInputReader reader, const TYAMLParserOptions& options)
    : FOptions(options), FLexer(std::move(reader), options.JSONMode), FCurrent(FLexer.NextToken())
{}

TYAMLDocument TYAMLParser::Parse()
{
    try {
        ReadDirectives();
        return ParseDocument();
    } catch (const EYAMLParseException&) {
        throw;
    } catch (const Exception&) {
        Fail("Unexpected parsing error");
    }
}

std::vector<TYAMLDocument> TYAMLParser::ParseAll()
{
    std::vector<TYAMLDocument> documents;
    try {
        // A lone document end marker is skipped and adds no document.
        for (ReadDirectives(); !At(End); ReadDirectives())
            if (!MatchToken(DocEnd))
                documents.push_back(ParseDocument());
    } catch (const EYAMLParseException& error) {
        // The failing document is not in the list yet, hence the + 1: after two good ones the
        // message names document 3. The error keeps its own position.
        throw EYAMLParseException(Format("Error in document %d: %s", documents.size() + 1, error.Message()), error.Line,
                                  error.Column);
    } catch (const Exception& error) {
        throw EYAMLParseException(Format("Error in document %d: %s", documents.size() + 1, error.Message()),
                                  FCurrent.Line, FCurrent.Column);
    }
    if (documents.empty())
        documents.push_back({TYAMLValue::CreateNull()});
    return documents;
}

void TYAMLParser::ReadDirectives()
{
    for (SkipNewlines(); At(Directive); SkipNewlines()) {
        FDirectives.Process(FCurrent.Value, FCurrent.Line, FCurrent.Column);
        NextToken();
    }
}

TYAMLDocument TYAMLParser::ParseDocument()
{
    // Directives come before "---", never after it.
    if (MatchToken(DocStart)) {
        SkipNewlines();
        if (At(Directive))
            Fail(UnexpectedToken + NameOf(Directive));
    }
    // An empty place means no parent and no owner's indentation, which marks the root.
    const auto root = ParseValue({});
    SkipNewlines();
    if (!AtDocumentBoundary())
        Fail(UnexpectedToken + NameOf(FCurrent.TokenKind));
    // Anchors and directives last for one document. The next one may reuse the anchor names, but
    // cannot refer to these values.
    FAnchors.clear();
    TYAMLDirectives directives = std::exchange(FDirectives, {});
    return {root, directives.Version, std::move(directives.Tags)};
}

bool TYAMLParser::AtDocumentBoundary() const
{
    // The markers count only in column 1; further right they are ordinary tokens to the callers.
    return At(End) || ((At(DocStart) || At(DocEnd) || At(Directive)) && FCurrent.Column == 1);
}

void TYAMLParser::Fail(const QString& message) const
{
    // The position is that of the current token, so a check made after NextToken reports the place
    // behind the token it consumed.
    throw EYAMLParseException(message, FCurrent.Line, FCurrent.Column);
}

QString TYAMLParser::NameOf(TYAMLTokenKind kind)
{
    return kind == End ? "EOF" : EnumName(kind);
}

const TYAMLToken& TYAMLParser::Peek()
{
    if (!FPeeked)
        FPeeked = FLexer.NextToken();
    return *FPeeked;
}

/// Gives the token that was current.
TYAMLToken TYAMLParser::NextToken()
{
    Peek();
    // The inner exchange empties FPeeked and yields its token, which becomes current. Peek has to
    // run first, as FPeeked may be empty. References obtained from Peek are invalid afterwards.
    return std::exchange(FCurrent, *std::exchange(FPeeked, std::nullopt));
}

bool TYAMLParser::MatchToken(TYAMLTokenKind kind)
{
    if (!At(kind))
        return false;
    NextToken();
    return true;
}

void TYAMLParser::ExpectToken(TYAMLTokenKind kind)
{
    if (!MatchToken(kind))
        Fail(Format("Expected %s but got %s", NameOf(kind), NameOf(FCurrent.TokenKind)));
}

/// Every token knows its indentation, so the `Indent` tokens can go too.
void TYAMLParser::SkipNewlines()
{
    // Comments passed on the way are kept in FPendingComments rather than lost; empty ones are
    // dropped.
    while (At(NewLine) || At(Indent) || At(Comment))
        if (const QString comment = NextToken().Value; !comment.isEmpty())
            FPendingComments.append(comment);
}

void TYAMLParser::TakeSameLineComment(TYAMLValue& value)
{
    // A comment that starts its own line stays unread here, and SkipNewlines collects it later.
    if (At(Comment) && !FCurrent.StartsLine)
        value.Comment = NextToken().Value;
}

} // namespace Quillax
