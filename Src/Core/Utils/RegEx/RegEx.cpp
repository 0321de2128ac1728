/*
 * Searches, replaces and splits text through one compiled pattern, which is made on first need and
 * then kept. Callers count positions from 1, while the pattern and its spans count from 0. The
 * search runs on the text that WellFormed answers, but replaced and split results are cut from the
 * input as given, so both must have the same length. Splitting and listing walk from one TMatch to
 * the next; replacing has its own loop, because the text before the cursor changes there.
 */
#include "Core/Utils/RegEx/RegEx.h"

#include "Platform/Text/Text.h"

#include <algorithm>

namespace Quillax {

TRegularExpression::TRegularExpression(QString pattern, RegExOptions options)
    : FPattern(std::move(pattern)), FOptions(options)
{
    if (options.Contains(RegExOption::Compiled))
        Compiled();
}

const std::shared_ptr<const TPattern>& TRegularExpression::Compiled() const
{
    // This const method writes FCompiled without a lock, so two threads must not share one object.
    if (!FCompiled)
        FCompiled = TPattern::Compile(FPattern, {.IgnoreCase = FOptions.Contains(RegExOption::IgnoreCase),
                                                 .MultiLine = FOptions.Contains(RegExOption::MultiLine),
                                                 .ExplicitCapture = FOptions.Contains(RegExOption::ExplicitCapture),
                                                 .DotAll = FOptions.Contains(RegExOption::SingleLine),
                                                 .Extended = FOptions.Contains(RegExOption::IgnorePatternSpace)});
    return FCompiled;
}

bool TRegularExpression::IsMatch(const QString& input, int startAt) const
{
    return !Compiled()->Search(WellFormed(input), qsizetype(startAt) - 1).empty();
}

TMatch TRegularExpression::Match(const QString& input, int startAt) const
{
    return TMatch::Search(Compiled(), input, WellFormed(input), qsizetype(startAt) - 1);
}

TMatch TRegularExpression::Match(const QString& input, int beginning, int length) const
{
    // With beginning 3 and length 4 the text is cut after 6 characters and searched from the
    // third. The lower bound of 0 matters because left answers the whole text for a negative
    // length.
    return Match(input.left(std::max<qsizetype>(qsizetype(beginning) - 1 + length, 0)), beginning);
}

std::vector<TMatch> TRegularExpression::Matches(const QString& input, int startAt) const
{
    std::vector<TMatch> matches;
    // By the time of the step the match has been moved into the vector, so the walk goes on from
    // the stored one.
    for (TMatch match = Match(input, startAt); match.Success; match = matches.back().NextMatch())
        matches.push_back(std::move(match));
    return matches;
}

QString TRegularExpression::Replace(const QString& input, const QString& replacement, int count) const
{
    return Replace(
        input, [&](const TMatch& match) { return match.Expand(replacement); }, count);
}

QString TRegularExpression::Replace(const QString& input, const MatchEvaluator& evaluator, int count) const
{
    // A search must see the changed text before it, yet moving the rest of the text for each match would take
    // quadratic time. So just as much of the result as the pattern can look back at is laid in front of the rest.
    const TPattern& pattern = *Compiled();
    const qsizetype reach = std::min(pattern.ReachBack(), qsizetype{1} << 20);
    // The leading blanks are room for a context that is longer than the input used up so far.
    QString work = QString(reach, u' ') + WellFormed(input);
    QString result;
    qsizetype tail = 0;
    for (int done = 0; count < 1 || done < count; ++done) {
        const QString context = WellFormed(result.right(reach));
        // With a reach of 2, replacing b by XYZ in abcd leaves the result aXYZ and the tail 2. The
        // context YZ is then laid over ab, and the search runs in YZcd from index 2.
        const qsizetype start = reach + tail - context.size();
        std::ranges::copy(context, work.begin() + start);
        const std::vector<TTextSpan> spans = pattern.Search(QStringView(work).sliced(start), context.size());
        if (spans.empty())
            break;
        // In that example the shift is 4 - 2 = 2, so c, at index 2 of YZcd, gets index 4 of
        // aXYZcd.
        const QString replacement =
            evaluator(TMatch::Found(FCompiled, {input, result, tail}, spans, result.size() - context.size()));
        result.append(QStringView(input).sliced(tail, spans[0].Start - context.size())).append(replacement);
        tail += spans[0].End() - context.size();
    }
    // A match is never empty, so a tail of 0 means that nothing was replaced.
    return tail == 0 ? input : result.append(QStringView(input).sliced(tail));
}

QStringList TRegularExpression::Split(const QString& input, int count, int startAt) const
{
    QStringList elements;
    int start = 0;
    int pieces = 1;
    // Since the pieces start at 1, a count below 1 is never reached. Splitting a,b,c at commas
    // with count 2 gives a and b,c.
    for (TMatch match = Match(input); match.Success && pieces != count; match = match.NextMatch()) {
        // A separator before startAt is passed over and stays inside the piece around it.
        if (match.Index < startAt)
            continue;
        elements.append(input.sliced(start, match.Index - 1 - start));
        if (match.Groups().size() > 1)
            elements.append(match.Groups().back().Value);
        start = match.Index - 1 + match.Length;
        ++pieces;
    }
    elements.append(input.sliced(start));
    return elements;
}

TRegularExpression RegEx::NewRegularExpression(const QString& pattern, RegExOptions options)
{
    return TRegularExpression(pattern, options);
}

bool RegEx::IsMatch(const QString& input, const QString& pattern, RegExOptions options)
{
    return TRegularExpression(pattern, options).IsMatch(input);
}

TMatch RegEx::Match(const QString& input, const QString& pattern, RegExOptions options)
{
    return TRegularExpression(pattern, options).Match(input);
}

std::vector<TMatch> RegEx::Matches(const QString& input, const QString& pattern, RegExOptions options)
{
    return TRegularExpression(pattern, options).Matches(input);
}

QString RegEx::Replace(const QString& input, const QString& pattern, const QString& replacement, RegExOptions options)
{
    return TRegularExpression(pattern, options).Replace(input, replacement);
}

QString RegEx::Replace(const QString& input, const QString& pattern, const MatchEvaluator& evaluator,
                       RegExOptions options)
{
    return TRegularExpression(pattern, options).Replace(input, evaluator);
}

QStringList RegEx::Split(const QString& input, const QString& pattern, RegExOptions options)
{
    // The default count applies, so at most 100 pieces come out and the last one holds the rest
    // unsplit.
    return TRegularExpression(pattern, options).Split(input);
}

QString RegEx::Escape(const QString& text, bool useWildCards)
{
    QString pattern;
    for (const QChar c : text) {
        // Wildcards are tested first because both are also in the list of characters to escape.
        // With them, a.b* becomes a\.b(.*).
        if (useWildCards && (c == u'*' || c == u'?'))
            pattern += c == u'*' ? u"(.*)"_s : u"(.)"_s;
        else if (QStringView(u"\\[]^$.|?*+(){}").contains(c))
            pattern.append(u'\\').append(c);
        else
            pattern += c;
    }
    return pattern.replace(CRLF, u"\\r\\n"_s);
}

} // namespace Quillax
