#include "yaml/Characters.h"
#include "yaml/Lexer.h"
#include "yaml/Scalar.h"

namespace Quillax {

using namespace Yaml;

namespace {

constexpr QStringView FlowIndicators = u",[]{}";

/// 1_000 is 1000, but 1_000th stays as it is.
QString WithoutDigitGroups(const QString& text)
{
    const qsizetype start = text.startsWith(u'-') || text.startsWith(u'+');
    if (!text.contains(u'_') || !IsDigit(text[start]))
        return text;
    const qsizetype end =
        std::find_if(text.begin() + start, text.end(), [](QChar c) { return !IsDigit(c) && c != u'_'; }) - text.begin();
    const QString number = text.left(end).remove(u'_') + text.mid(end);
    const bool isNumber = IsScalarValue(number, true) != TYAMLValueType::vtString;
    return isNumber ? number : text;
}

} // namespace

bool TYAMLLexer::IsTimestampStart() const
{
    return FReader.Peek(4) == u'-' && std::ranges::all_of(FReader.Rest().first(4), IsDigit);
}

/// Where a key is due, any colon ends it (a:b). An item or a number, such as a URL or 12:30, runs on to a colon that
/// is followed by a blank, and a key's value to the end of its line.
QString TYAMLLexer::ReadPlainScalar()
{
    const bool isNumber = InFlow() ? IsTimestampStart() : IsDigit(FReader.Current());
    const bool isKey = !FAfterDash && !FBrackets.endsWith(u'[') && !isNumber;
    const QStringView text = FReader.ReadWhile([&](QChar c) {
        if (c == u':')
            return FInValueContext || (!isKey && !IsSeparator(FReader.Peek()));
        if (c == u'#')
            return !IsWhitespace(FReader.Previous());
        return !IsLineBreak(c) && !(InFlow() && IsAnyOf(c, FlowIndicators));
    });
    QString whole = TrimView(text).toString();
    for (QString more; !(more = ReadContinuation()).isEmpty();)
        whole += more;
    return WithoutDigitGroups(whole);
}

/// A long value goes on in the deeper lines below it, whatever they start with, unless they hold a key. Gives the next
/// such line after what joins it on: a blank, or a line feed for each empty line between.
QString TYAMLLexer::ReadContinuation()
{
    if (InFlow() || FOwnerIndent < 0)
        return {};
    TInputReader ahead = FReader;
    int emptyLines = -1;
    qsizetype indent = -1;
    for (; ahead.AcceptLineBreak(); ++emptyLines)
        indent = ahead.ReadWhile([](QChar c) { return c == u' '; }).size();
    if (indent <= FOwnerIndent || IsWhitespace(ahead.Current()))
        return {};
    const QStringView line = ahead.ReadWhile([&ahead](QChar c) {
        return !IsLineBreak(c) && !(c == u'#' && IsWhitespace(ahead.Previous())) &&
               !(c == u':' && IsSeparator(ahead.Peek()));
    });
    if (line.isEmpty() || ahead.Current() == u':')
        return {};
    FReader = ahead;
    return (emptyLines == 0 ? QString(u' ') : QString(emptyLines, u'\n')).append(TrimView(line));
}

QString TYAMLLexer::ReadJSONScalar()
{
    const QChar c = FReader.Current();
    if (c == u'.' && IsDigit(FReader.Peek()))
        Fail("Decimal numbers must have a leading digit before the dot in JSON");
    if (IsTimestampStart())
        return ReadJSONTimestamp();
    const bool isSigned = IsAnyOf(c, u"+-") && !MatchText(FReader.Rest().mid(1, 4), {u".inf", u".nan"});
    return IsDigit(c) || isSigned ? ReadJSONNumber() : ReadJSONWord();
}

QString TYAMLLexer::ReadJSONWord()
{
    return TrimView(FReader.ReadUntil(FInValueContext ? QStringView(u"\r\n#,[]{}") : u"\r\n#,[]{}:")).toString();
}

QString TYAMLLexer::ReadJSONNumber()
{
    const QStringView start = FReader.Rest();
    const auto taken = [&] { return start.first(start.size() - FReader.Rest().size()).toString().remove(u'_'); };
    const auto take = [&](QStringView characters) {
        return !FReader.Skip(IsAnyOf(FReader.Current(), characters)).isEmpty();
    };
    take(u"+-");
    if (take(u"0")) {
        if (IsAnyOf(FReader.Current(), u"bBoOxX"))
            return taken() + ReadJSONWord();
        if (IsDigit(FReader.Current()))
            Fail("Numbers with leading zeros are not valid in JSON");
    }
    FReader.ReadWhile([](QChar c) { return IsDigit(c) || c == u'_'; });
    if (take(u".")) {
        FReader.ReadWhile(IsDigit);
        if (FReader.Current() == u'.')
            return taken() + ReadJSONWord();
    }
    if (take(u"eE")) {
        take(u"+-");
        if (!IsDigit(FReader.Current()))
            Fail("Invalid number format in JSON: exponent must have at least one digit after e/E");
        FReader.ReadWhile(IsDigit);
    }
    // The digits stand together in the text, and only underscores are left out.
    return taken();
}

/// A date, and the time that may follow it after a blank.
QString TYAMLLexer::ReadJSONTimestamp()
{
    const auto readWord = [this] {
        return FReader
            .ReadWhile([this](QChar c) {
                return !IsSeparator(c) && c != u'#' && !IsAnyOf(c, FlowIndicators) &&
                       !(c == u':' && IsWhitespace(FReader.Peek()));
            })
            .toString();
    };
    const QString date = readWord();
    const bool hasTime = IsDigit(FReader.Peek()) &&
                         TInputReader(FReader.Rest().mid(1, 10).toString()).ReadUntil(u" \r\n").contains(u':');
    return hasTime && FReader.Accept(u" ") ? date + ' ' + readWord() : date;
}

} // namespace Quillax
