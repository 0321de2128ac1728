/*
 * Turns a replacement template into text in one pass from left to right. Run takes a character at
 * a time and, after a "$" or "\", lets ReadForm try to read a form from FRest, the cursor that all
 * readers share. A reader that finds no valid form must leave FRest alone, since Run then writes
 * the opener as it is and goes on with the next character. The match is checked only when a form
 * needs it, so plain text expands even from a failed match.
 */
#include "Core/Utils/RegEx/Match.h"

#include "Platform/Text/Numbers.h"

#include <algorithm>

namespace Quillax {
namespace {

bool IsName(QStringView text)
{
    return !text.isEmpty() && !IsDigit(text.front()) &&
           std::ranges::all_of(text, [](QChar c) { return IsLetter(c) || IsDigit(c) || c == u'_'; });
}

// An apostrophe leaves the state as it was, so "don't" becomes "Don't" and not "Don'T". A new word
// starts after a character below the apostrophe, such as a blank, or after one in the list:
// "o'neil (x-ray)" gives "O'neil (X-Ray)", but "a/b" gives "A/b".
QString WithInitialCapitals(QString text)
{
    bool startsWord = true;
    for (QChar& c : text) {
        if (c == u'\'')
            continue;
        if (startsWord)
            c = c.toUpper();
        startsWord = c.unicode() < u'\'' || QStringView(u"(*+,-.<?[{\u00B7").contains(c);
    }
    return text;
}

// The letter must be in lower case already. From "hELLO wORLD", f makes "Hello world" and i makes
// "Hello World".
QString InCase(char16_t letter, const QString& text)
{
    if (letter == u'u')
        return text.toUpper();
    const QString lower = text.toLower();
    if (letter == u'f')
        return lower.left(1).toUpper() + lower.mid(1);
    return letter == u'i' ? WithInitialCapitals(lower) : lower;
}

} // namespace

/// Fills a replacement template in from one match.
class TTemplateExpander {
public:
    TTemplateExpander(const TMatch& match, QStringView replacement) : FMatch(match), FRest(replacement) {}

    QString Run()
    {
        QString result;
        while (!FRest.isEmpty()) {
            const QChar c = Take(1).front();
            // An opener at the very end is plain text; this test also lets ReadForm look at the
            // front of FRest unchecked.
            const bool opensForm = (c == u'$' || c == u'\\') && !FRest.isEmpty();
            if (const auto text = opensForm ? ReadForm(c) : std::nullopt)
                result += *text;
            else
                result += c;
        }
        return result;
    }

private:
    QStringView Take(qsizetype count) { return std::exchange(FRest, FRest.sliced(count)).first(count); }

    const TMatch& Match() const
    {
        if (!FMatch.Success)
            throw ERegularExpressionError("Successful match required");
        return FMatch;
    }

    /// Takes nothing unless a valid form follows the "$" or "\".
    std::optional<QString> ReadForm(QChar opener)
    {
        if (IsDigit(FRest.front()))
            return ReadNumberedGroup();
        if (const auto text = Symbol(opener, FRest.front())) {
            Take(1);
            return text;
        }
        if (opener == u'$')
            return FRest.startsWith(u'{') ? ReadBracedGroup() : std::nullopt;
        if (FRest.startsWith(u"g<"))
            return ReadAngledGroup();
        // The case of the letter does not matter, but a digit must follow it; "\t" therefore comes
        // out unchanged.
        const char16_t letter = LowerCase(FRest.front().unicode());
        if (!QStringView(u"lufi").contains(letter) || FRest.size() < 2 || !IsDigit(FRest[1]))
            return std::nullopt;
        Take(1);
        return InCase(letter, ReadNumberedGroup());
    }

    std::optional<QString> Symbol(QChar opener, QChar symbol) const
    {
        if (symbol == u'$' || symbol == opener)
            return QString(symbol);
        if (symbol == u'&')
            return Match().Value;
        // A successful match has at least group 0, so without other groups this is the whole
        // match.
        if (symbol == u'+')
            return Match().Groups().back().Value;
        if (symbol == u'`')
            return Match().FSubject.Mid(0, FMatch.Index - 1);
        if (symbol == u'\'')
            return Match().FSubject.Text().mid(FMatch.Index - 1 + FMatch.Length);
        if (symbol == u'_' && opener == u'$')
            return Match().FSubject.Text();
        return std::nullopt;
    }

    QString ReadNumberedGroup()
    {
        // Two digits count only if the match has that group: "$12" is group 12, or else group 1
        // followed by a "2".
        const bool twoDigits = FRest.size() > 1 && IsDigit(FRest[1]) && Match().Group(StrToInt(FRest.first(2)));
        return Match().GroupValue(StrToInt(Take(twoDigits ? 2 : 1)));
    }

    std::optional<QString> ReadBracedGroup()
    {
        const qsizetype close = FRest.indexOf(u'}');
        // This covers a missing brace (-1) and "${}" (1).
        if (close < 2)
            return std::nullopt;
        const QStringView inside = FRest.sliced(1, close - 1);
        const bool numbered = std::ranges::all_of(inside, IsDigit);
        // A name that the pattern does not know leaves the form as typed, while an unknown number
        // gives an empty text.
        if (!numbered && !(IsName(inside) && Match().FPattern->GroupNumber(inside.toString()) >= 0))
            return std::nullopt;
        Take(close + 1);
        return numbered ? Match().GroupValue(StrToIntDef(inside, -1)) : Match().GroupValue(inside.toString());
    }

    std::optional<QString> ReadAngledGroup()
    {
        const qsizetype close = FRest.indexOf(u'>');
        // Here only the spelling is checked, so an unknown name gives an empty text. A number is
        // no name, and "\g<1>" stays as typed.
        if (close < 0 || !IsName(FRest.sliced(2, close - 2)))
            return std::nullopt;
        return Match().GroupValue(Take(close + 1).sliced(2, close - 2).toString());
    }

    // Both members refer to the caller's data, so the expander must not outlive the match or the
    // template.
    const TMatch& FMatch;
    QStringView FRest;
};

QString TMatch::Expand(const QString& replacement) const
{
    return TTemplateExpander(*this, replacement).Run();
}

} // namespace Quillax
