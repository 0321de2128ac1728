/*
 * Turns the spans that a pattern finds into a match with its groups, and steps on to the next
 * match. A match shares the pattern and carries its subject, so `NextMatch` needs nothing from the
 * caller. Spans count from 0, the positions given out from 1.
 */
#include "Core/Utils/RegEx/Match.h"

namespace Quillax {

QString TMatch::TSubject::Mid(qsizetype start, qsizetype length) const
{
    // The text is `Head` followed by `Input` from `Tail` on. With a head of 2 characters and a
    // tail of 5, position 3 is 3 - 2 + 5 = 6 in `Input`.
    if (start >= Head.size())
        return Input.mid(start - Head.size() + Tail, length);
    const QString inHead = Head.mid(start, length);
    return inHead + Input.mid(Tail, length - inHead.size());
}

TMatch TMatch::Found(std::shared_ptr<const TPattern> pattern, TSubject subject, const std::vector<TTextSpan>& spans,
                     qsizetype shift)
{
    TMatch match;
    if (spans.empty())
        return match;
    match.FGroups.reserve(spans.size());
    // A negative start marks a group without a span; it still counts as a success.
    for (const auto [start, length] : spans) {
        match.FGroups.push_back(
            start < 0 ? TGroup{.Success = true}
                      : TGroup{true, int(start + shift + 1), int(length), subject.Mid(start + shift, length)});
    }
    static_cast<TGroup&>(match) = match.FGroups.front();
    match.FPattern = std::move(pattern);
    match.FSubject = std::move(subject);
    return match;
}

TMatch TMatch::Search(std::shared_ptr<const TPattern> pattern, const QString& input, QString wellFormed, qsizetype from)
{
    // Must run before both arguments are moved away. Spans found in `wellFormed` cut their values
    // from `input`, so positions in the two must agree.
    const std::vector<TTextSpan> spans = pattern->Search(wellFormed, from);
    TMatch match = Found(std::move(pattern), {input}, spans);
    match.FWellFormed = std::move(wellFormed);
    return match;
}

const TGroup* TMatch::Group(int number) const
{
    return number >= 0 && number < int(FGroups.size()) ? &FGroups[number] : nullptr;
}

const TGroup* TMatch::Group(const QString& name) const
{
    return FPattern ? Group(FPattern->GroupNumber(name)) : nullptr;
}

QString TMatch::GroupValue(int number) const
{
    const TGroup* group = Group(number);
    return group ? group->Value : QString();
}

QString TMatch::GroupValue(const QString& name) const
{
    return FPattern ? GroupValue(FPattern->GroupNumber(name)) : QString();
}

TMatch TMatch::NextMatch() const
{
    if (!FPattern)
        return {};
    const QString text = FSubject.Text();
    // `Index - 1 + Length` is the end of this match counted from 0: index 3 and length 2 go on
    // from 4.
    return Search(FPattern, text, FWellFormed.isEmpty() ? WellFormed(text) : FWellFormed, Index - 1 + Length);
}

TMatch TMatch::Isolated() const
{
    TMatch match = *this;
    match.Index = Success ? 1 : 0;
    match.FSubject = {Value};
    // The kept text belongs to the old subject; once it is empty, `NextMatch` makes it anew from
    // the value.
    match.FWellFormed.clear();
    return match;
}

} // namespace Quillax
