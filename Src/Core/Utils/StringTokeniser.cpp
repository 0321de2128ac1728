/*
 * Moves a cursor through a text and hands out the stretches it passes. The Skip methods that
 * answer text find an end and leave the cut and the move to TakeUpTo. FIndex counts from 0 and may
 * run past the end, where Token answers the null character.
 */
#include "Core/Utils/StringTokeniser.h"

#include "Platform/Base/Exception.h"
#include "Platform/Text/Format.h"

#include <algorithm>

namespace Quillax {

void TStringTokeniser::CheckToken(QChar expected)
{
    // The cursor has already moved when this raises, so Token is the character that was found.
    if (NextToken() != expected)
        throw Exception(Format("Expected: %s but found : %s", expected, Token()));
}

void TStringTokeniser::SkipBlanks()
{
    while (Token() == u' ')
        ++FIndex;
}

QString TStringTokeniser::SkipToTokenEx(QChar token, bool preserveWhitespace)
{
    if (Token() == token)
        return {};
    if (!preserveWhitespace)
        SkipBlanks();
    const qsizetype found = FString.indexOf(token, FIndex);
    return TakeUpTo(found < 0 ? FString.size() : found);
}

QString TStringTokeniser::SkipToTokenEx(const QString& tokens, bool preserveWhitespace)
{
    if (tokens.contains(Token()))
        return {};
    if (!preserveWhitespace)
        SkipBlanks();
    // Without this test the search below could start beyond the end of the text.
    if (EOL())
        return {};
    const auto found = std::find_first_of(FString.cbegin() + FIndex + 1, FString.cend(), tokens.begin(), tokens.end());
    return TakeUpTo(found - FString.cbegin());
}

QString TStringTokeniser::SkipToEOL()
{
    SkipBlanks();
    return TakeUpTo(FString.size());
}

QString TStringTokeniser::SkipToString(const QString& text, bool includeText)
{
    // An empty text counts as absent, so the cursor goes to the end.
    const qsizetype found = text.isEmpty() ? -1 : FString.indexOf(text, FIndex);
    const QString taken = TakeUpTo(found < 0 ? FString.size() : found + text.size());
    return found < 0 ? QString() : includeText ? taken : taken.chopped(text.size());
}

QString TStringTokeniser::TakeUpTo(qsizetype end)
{
    // A cursor beyond the end is brought back: with FIndex 5 and end 3 the answer is empty and
    // FIndex becomes 3.
    const qsizetype start = std::min(std::exchange(FIndex, end), end);
    return FString.sliced(start, end - start);
}

} // namespace Quillax
