/*
 * Searches, cuts, pads, quotes and replaces text with free functions that keep no state. The
 * private helpers count from 0 and answer -1 for nothing found, while the FastPos family counts
 * from 1 and answers 0. Functions that take the text by plain reference change it in place; the
 * others answer a new text.
 */
#include "Core/Utils/Strings.h"

#include "Platform/Base/Exception.h"
#include "Platform/Text/Format.h"
#include "Platform/Text/Numbers.h"

#include <algorithm>

namespace Quillax {
namespace {

QStringList LinesOf(const QString& text)
{
    // The text ends at its first null character. Without one, indexOf gives -1, for which left
    // answers the whole text.
    const QStringView scanned = QStringView(text).left(text.indexOf(QChar()));
    QStringList lines = SplitLines(scanned);
    // An empty text, or one that ends in CR LF, gets a further empty line.
    if (scanned.isEmpty() || scanned.endsWith(CRLF))
        lines.append(QString());
    return lines;
}

/// The 0-based index of that occurrence, or -1.
qsizetype FindOccurrence(QStringView text, QStringView part, int occurrence)
{
    qsizetype found = -1;
    // Each search resumes after the previous hit, so occurrences do not overlap: the second aa in
    // aaaa is at index 2. An occurrence of 0 never searches and gives -1.
    for (qsizetype from = 0; occurrence-- > 0 && (found = text.indexOf(part, from)) >= 0;)
        from = found + part.size();
    return found;
}

qsizetype FindOccurrence(QStringView text, QChar c, int occurrence)
{
    return FindOccurrence(text, QStringView(&c, 1), occurrence);
}

// Callers use this so that a hit on the last character does not count. The view points into the
// text, which must outlive it, but its indexes are valid in the full text too.
QStringView WithoutLast(const QString& text)
{
    return text.isEmpty() ? QStringView() : QStringView(text).chopped(1);
}

void RequireAtLeast(int value, int least, const char* what)
{
    if (value < least)
        throw Exception(Format("%s can not be less than %d", what, least));
}

void RequireNotBlank(bool blank, const char* what)
{
    if (blank)
        throw Exception(Format("%s can not be blank", what));
}

// Occurrences of the closing part are counted from the end of the opening one. In x=1;y=2; the
// second = and the first ; enclose 2. An opening occurrence of 0 starts at the beginning of the
// text.
QString Between(QStringView text, QStringView before, int beforeOccurrence, QStringView after, int afterOccurrence)
{
    if (beforeOccurrence > 0) {
        const qsizetype found = FindOccurrence(text, before, beforeOccurrence);
        if (found < 0)
            return {};
        text = text.sliced(found + before.size());
    }
    // A closing part that is not found, or an occurrence of 0, gives -1, which becomes an empty
    // answer.
    return text.first(std::max<qsizetype>(FindOccurrence(text, after, afterOccurrence), 0)).toString();
}

QString Enclosed(const QString& text, QChar quote, bool onlyIfSpace)
{
    // Quotes already there are taken off first, so they are not doubled. With onlyIfSpace, a
    // quoted text without a blank therefore comes back bare.
    const QString bare = StripQuotes(text);
    return onlyIfSpace && !bare.contains(u' ') ? bare : quote + bare + quote;
}

} // namespace

void SplitStr(const QString& text, const std::function<void(const QString&)>& visit)
{
    for (const QString& line : LinesOf(text))
        visit(line);
}

void SplitStr(const QString& text, const std::function<void(const QString&, bool)>& visit)
{
    // An empty text is visited once with index and count both 0, so it too is flagged as the last
    // line.
    SplitStr(text, [&](const QString& line, int index, int count) { visit(line, index == count); });
}

void SplitStr(const QString& text, const std::function<void(const QString&, int, int)>& visit)
{
    if (text.isEmpty())
        return visit({}, 0, 0);
    const QStringList lines = LinesOf(text);
    for (int i = 0; i < lines.size(); ++i)
        visit(lines[i], i + 1, int(lines.size()));
}

QString SplitLongString(QString& text, QChar c, int maxLength)
{
    // Takes at most maxLength characters off the front and cuts after the last c among them, even
    // if the whole text would fit. From "one two three" with a blank and 9, "one two " is taken
    // and "three" stays. Without a c the cut is at maxLength. A maxLength below 1 takes nothing,
    // so a caller that loops until the text is empty needs a positive one.
    QString taken = text.left(std::max(maxLength, 0));
    if (const qsizetype last = taken.lastIndexOf(c); last >= 0)
        taken.truncate(last + 1);
    text.remove(0, taken.size());
    return taken;
}

int StrCountSubStr(const QString& text, const QString& part)
{
    int count = 0;
    // The next search starts just after the hit, so aa is counted once in aaa. An empty part gives
    // 0 at once, which keeps the loop from running forever.
    for (int found = FastPos(text, part); found > 0; found = FastPos(text, part, found + int(part.size())))
        ++count;
    return count;
}

int StrOccurencesChar(const QString& text, QChar c)
{
    return int(text.count(c));
}

int StrPosChar(const QString& text, QChar c, int occurrence)
{
    RequireAtLeast(occurrence, 1, "Occurance for StrOccurancePos");
    RequireNotBlank(c.isNull(), "Char for StrOccurance");
    const qsizetype found = FindOccurrence(text, c, occurrence);
    return found < 0 ? -1 : int(found) + 2;
}

int FastPos(const QString& text, const QString& part, int startPos)
{
    // A start below 1 counts as 1, and the -1 of a failed search becomes 0.
    return part.isEmpty() ? 0 : int(text.indexOf(part, std::max(startPos, 1) - 1)) + 1;
}

int FastPosNoCase(const QString& text, const QString& part, int startPos)
{
    return part.isEmpty() ? 0 : int(FindText(text, part, std::max(startPos, 1) - 1)) + 1;
}

int FastPosBack(const QString& text, const QString& part, int startPos)
{
    // The start is a lower bound for the last occurrence and not where the search begins. For ab
    // in abab the last position is 3, so a start of 2 gives 3 and a start of 4 gives 0.
    const int position = part.isEmpty() ? 0 : int(text.lastIndexOf(part)) + 1;
    return position >= startPos ? position : 0;
}

int SmartPos(const QString& part, const QString& text, bool caseSensitive, int startPos, bool forward)
{
    // The part comes before the text here, but after it in the functions called.
    if (forward)
        return caseSensitive ? FastPos(text, part, startPos) : FastPosNoCase(text, part, startPos);
    return caseSensitive ? FastPosBack(text, part, startPos) : FastPosBack(UpperCase(text), UpperCase(part), startPos);
}

int FastCharPos3(const QString& text, QChar first, QChar second, QChar third, int startPos)
{
    for (int i = std::max(startPos, 1) - 1; i < text.size(); ++i)
        if (text[i] == first || text[i] == second || text[i] == third)
            return i + 1;
    return 0;
}

bool DoesStringHaveWhitespace(const QString& text)
{
    return std::ranges::any_of(text, [](QChar c) { return QStringView(u"\t\n\r ").contains(c); });
}

bool IsStringMultiline(const QString& text)
{
    // A line feed at the very end does not make a text multiline.
    return WithoutLast(text).contains(u'\n');
}

bool StrIsBool(const QString& text)
{
    return TryStrToBool(text).has_value();
}

bool StrIsFloat(const QString& text)
{
    return TryStrToFloat(text).has_value();
}

bool StrIsInt(const QString& text)
{
    return TryStrToInt(text).has_value();
}

bool StrIsChr(const QString& text)
{
    return text.size() == 1;
}

QString StrBeforeChar(const QString& text, QChar c, int occurrence)
{
    RequireAtLeast(occurrence, 1, "Occurance for StrBefore");
    RequireNotBlank(c.isNull(), "Before for StrBefore");
    // In a.b. the first dot gives a, but the second is the last character and gives an empty text.
    const qsizetype found = FindOccurrence(WithoutLast(text), c, occurrence);
    return found < 0 ? QString() : text.first(found);
}

QString StrAfterChar(const QString& text, QChar c, int occurrence)
{
    RequireAtLeast(occurrence, 1, "Occurance for StrAfter");
    RequireNotBlank(c.isNull(), "After for StrAfter");
    // The last character is ignored as a separator but kept in the answer: after the first dot of
    // a.b. comes b. with its dot.
    const qsizetype found = FindOccurrence(WithoutLast(text), c, occurrence);
    return found < 0 ? QString() : text.sliced(found + 1);
}

QString StrBeforeLastChar(const QString& text, QChar c)
{
    // For a.b. this finds the first dot, so the answer is a; StrAfterLastChar then gives b. with
    // its dot.
    const qsizetype found = WithoutLast(text).lastIndexOf(c);
    return found < 0 ? QString() : text.first(found);
}

QString StrAfterLastChar(const QString& text, QChar c)
{
    const qsizetype found = WithoutLast(text).lastIndexOf(c);
    return found < 0 ? QString() : text.sliced(found + 1);
}

QString StrBetweenChar(const QString& text, QChar before, int beforeOccurrence, QChar after, int afterOccurrence)
{
    RequireAtLeast(beforeOccurrence, 0, "BeforeOccurance for StrBetweenChar");
    RequireNotBlank(before.isNull(), "Before for StrBetweenChar");
    RequireAtLeast(afterOccurrence, 0, "AfterOccurance for StrBetweenChar");
    RequireNotBlank(after.isNull(), "After for StrBetweenChar");
    // The views point at the parameters, which is fine because Between answers a copy.
    return Between(text, {&before, 1}, beforeOccurrence, {&after, 1}, afterOccurrence);
}

QString StrBetween(const QString& text, const QString& before, const QString& after, int beforeOccurrence,
                   int afterOccurrence)
{
    RequireAtLeast(beforeOccurrence, 0, "BeforeOccurance for StrBetween");
    RequireNotBlank(before.isEmpty(), "Before for StrBetween");
    RequireAtLeast(afterOccurrence, 0, "AfterOccurance for StrBetween");
    RequireNotBlank(after.isEmpty(), "After for StrBetween");
    return Between(text, before, beforeOccurrence, after, afterOccurrence);
}

QString StrBetween(const QString& text, const QString& before, const QString& after, bool ignoreCase)
{
    const int opening = SmartPos(before, text, !ignoreCase);
    // This is the position just after the opening part. In [[x]] the opening is at 1, the start is
    // 3 and the end is 4, so one character is cut from index 2. An empty opening or closing part
    // is never found and gives an empty text.
    const int start = opening + int(before.size());
    const int end = opening == 0 ? 0 : SmartPos(after, text, !ignoreCase, start);
    return end == 0 ? QString() : text.sliced(start - 1, end - start);
}

QString StrEnsureLast(const QString& text, const QString& suffix)
{
    return EndsText(suffix, text) ? text : text + suffix;
}

QString StrEnsureLastIsnt(const QString& text, const QString& suffix)
{
    // One suffix is removed at most, whereas EnsureLastCharNot removes every trailing copy of its
    // character.
    return EndsText(suffix, text) ? text.chopped(suffix.size()) : text;
}

QString StrEnsureFirst(const QString& text, const QString& prefix)
{
    return StartsText(prefix, text) ? text : prefix + text;
}

void EnsureLastChar(QString& text, QChar c)
{
    // An empty text stays empty and does not become a lone c.
    if (!text.isEmpty() && !text.endsWith(c))
        text.append(c);
}

void EnsureFirstChar(QString& text, QChar c)
{
    if (!text.isEmpty() && !text.startsWith(c))
        text.prepend(c);
}

void EnsureLastCharNot(QString& text, QChar c)
{
    while (text.endsWith(c))
        text.chop(1);
}

void EnsureFirstCharNot(QString& text, QChar c)
{
    // The distance to the first other character is the number of leading copies, so all of them go
    // in one removal.
    text.remove(0, std::find_if(text.cbegin(), text.cend(), [c](QChar other) { return other != c; }) - text.cbegin());
}

void FastReplaceChar(QString& text, QChar from, QChar to)
{
    text.replace(from, to);
}

QString StripQuotes(const QString& text)
{
    const bool quoted =
        text.size() >= 3 && text.front() == text.back() && (text.back() == u'"' || text.back() == u'\'');
    return quoted ? text.sliced(1, text.size() - 2) : text;
}

QString QuoteString(const QString& text, bool onlyIfSpace)
{
    return Enclosed(text, u'\'', onlyIfSpace);
}

QString DoubleQuoteString(const QString& text, bool onlyIfSpace)
{
    return Enclosed(text, u'"', onlyIfSpace);
}

QString PadString(const QString& text, int length, bool atLeft, QChar c)
{
    // A text that is already longer than the length is not cut.
    return atLeft ? text.rightJustified(length, c) : text.leftJustified(length, c);
}

QString SpaceString(int count)
{
    return QString(std::max(count, 0), u' ');
}

QString SuperFastStringReplace(const QString& text, const QString& old, const QString& replacement, TReplaceFlags flags)
{
    if (old.isEmpty())
        return text;
    const auto sensitivity = flags.Contains(TReplaceFlag::rfIgnoreCase) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // The result is built beside the text and the search runs only in the text, so a replacement
    // that contains the old part is not replaced again.
    QString result;
    qsizetype start = 0;
    for (qsizetype found; (found = text.indexOf(old, start, sensitivity)) >= 0;) {
        result.append(QStringView(text).sliced(start, found - start)).append(replacement);
        start = found + old.size();
        if (!flags.Contains(TReplaceFlag::rfReplaceAll))
            break;
    }
    // The old part is not empty, so a start of 0 means that it was not found.
    return start == 0 ? text : result.append(QStringView(text).sliced(start));
}

QString FastReplace(const QString& text, const QString& old, const QString& replacement, bool caseSensitive)
{
    TReplaceFlags flags{TReplaceFlag::rfReplaceAll};
    flags.Include(TReplaceFlag::rfIgnoreCase, !caseSensitive);
    return SuperFastStringReplace(text, old, replacement, flags);
}

QString FastTagReplace(const QString& text, const QString& tagStart, const QString& tagEnd,
                       const TFastTagReplaceProc& replace)
{
    Assert(replace != nullptr, "FastTagReplace needs a procedure");
    if (tagStart.isEmpty() || tagEnd.isEmpty())
        return text;
    QString result;
    qsizetype start = 0;
    for (qsizetype opening; (opening = text.indexOf(tagStart, start)) >= 0;) {
        const qsizetype inside = opening + tagStart.size();
        // The search starts after the opening tag, so both tags may be the same text, as in
        // %name%.
        const qsizetype closing = text.indexOf(tagEnd, inside);
        // An opening tag without a closing one ends the loop and is copied with the rest.
        if (closing < 0)
            break;
        QString tag = text.sliced(inside, closing - inside);
        // The procedure edits the text between the tags, and what it leaves replaces the tags as
        // well. If it turns n into Bob, "Hi {n}!" becomes "Hi Bob!".
        replace(tag);
        result.append(QStringView(text).sliced(start, opening - start)).append(tag);
        start = closing + tagEnd.size();
    }
    return result.append(QStringView(text).sliced(start));
}

} // namespace Quillax
