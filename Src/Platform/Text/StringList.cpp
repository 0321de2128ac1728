/*
 * Keeps a list of strings that can be sorted, searched, read as name and value pairs, and turned
 * into text and back. `Compare` decides equality and order throughout, and a sorted list relies on
 * its lines being in that order: `Add` and `IndexOf` find their place by binary search, and
 * operations that could break the order raise an error. Loading a text splits it first and then
 * goes through `Assign`, which respects the sorting. Delimited and comma text share one set of
 * rules, which the comma text writer also uses to build its text line by line.
 */
#include "Platform/Text/StringList.h"

#include "Platform/Text/Format.h"
#include "Platform/Text/LibraryErrors.h"

#include <algorithm>

namespace Quillax {
namespace {

/// The rules of a delimited text.
struct TDelimiting {
    QChar Delimiter;
    QChar Quote;
    bool Strict;

    // A null quote character means that there is no quoting, so a null character in the text is
    // not taken for one.
    bool IsQuote(QChar c) const { return c == Quote && !Quote.isNull(); }
    // Unless strict, blanks and control characters part fields as the delimiter does. The
    // delimiter itself is excepted, so a tab or a space can serve as one without being skipped.
    bool IsSeparatingBlank(QChar c) const { return !Strict && c.unicode() <= u' ' && c != Delimiter; }
    bool EndsField(QChar c) const { return c == Delimiter || IsSeparatingBlank(c); }

    /// A line that is the only one is quoted when empty, so that it reads back as one line rather than none.
    void Append(QString& text, QStringView line, bool alone) const
    {
        const bool needsQuotes =
            (line.isEmpty() && alone) || std::ranges::any_of(line, [&](QChar c) { return IsQuote(c) || EndsField(c); });
        // Without a quote character the line goes in bare, even if it holds the delimiter and so
        // reads back as several.
        if (needsQuotes && !Quote.isNull())
            text += QuotedStr(line.toString(), Quote);
        else
            text += line;
    }

    QString Join(const QStringList& lines) const
    {
        QString text;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                text += Delimiter;
            Append(text, lines[i], lines.size() == 1);
        }
        return text;
    }

    // Not strict, `a b,"c,d"` gives a, b and c,d. Each round takes a field and then at most one
    // delimiter, so two delimiters in a row yield an empty field between them.
    QStringList Split(QStringView text) const
    {
        QStringList fields;
        SkipBlanks(text);
        while (!text.isEmpty()) {
            fields.append(IsQuote(text.front()) ? TakeQuoted(text) : TakePlain(text));
            SkipBlanks(text);
            if (text.startsWith(Delimiter)) {
                text = text.sliced(1);
                SkipBlanks(text);
                // A delimiter at the end is followed by one more, empty field: "a," gives two. The
                // loop would stop without adding it.
                if (text.isEmpty())
                    fields.append(QString());
            }
        }
        return fields;
    }

    void SkipBlanks(QStringView& text) const
    {
        while (!text.isEmpty() && IsSeparatingBlank(text.front()))
            text = text.sliced(1);
    }

    QString TakePlain(QStringView& text) const
    {
        const QStringView field(text.begin(), std::ranges::find_if(text, [&](QChar c) { return EndsField(c); }));
        text = text.sliced(field.size());
        return field.toString();
    }

    QString TakeQuoted(QStringView& text) const
    {
        QString field;
        qsizetype i = 1;
        for (; i < text.size(); ++i) {
            // At a quote the index steps on, and the field ends unless a second quote follows; of
            // a doubled quote one is kept, so `"a""b"` gives a"b. The index is then past the
            // closing quote, where the rest begins. A quote that is never closed runs to the end
            // of the text.
            if (text[i] == Quote && !text.sliced(++i).startsWith(Quote))
                break;
            field += text[i];
        }
        text = text.sliced(i);
        return field;
    }
};

} // namespace

TStringList TStringList::CreateSorted()
{
    TStringList list;
    // Sorting is switched on while the list is empty, so each later `Add` finds its place.
    list.SetSorted(true);
    return list;
}

TStringList TStringList::FromText(const QString& text)
{
    return SplitLines(text);
}

TStringList TStringList::FromCommaText(const QString& text)
{
    TStringList list;
    list.SetCommaText(text);
    return list;
}

const QString& TStringList::operator[](qsizetype index) const
{
    CheckIndex(index);
    return FLines[index];
}

void TStringList::CheckIndex(qsizetype index) const
{
    if (index < 0 || index >= Count())
        throw EStringListError(Format(LibraryErrors::ListIndex, index));
}

int TStringList::Add(const QString& line)
{
    // In an unsorted list the index is the end, so the test for duplicates below is never met:
    // `Duplicates` matters only when sorted.
    const int index = FSorted ? LowerBound(line) : Count();
    if (index < Count() && Duplicates != TDuplicates::dupAccept && Compare(FLines.at(index), line) == 0) {
        if (Duplicates == TDuplicates::dupError)
            throw EStringListError(LibraryErrors::DuplicateString);
        // The line is dropped, and the caller gets the index of the one already there.
        return index;
    }
    FLines.insert(index, line);
    return index;
}

void TStringList::AddStrings(const TStringList& lines)
{
    // The copy lets a list add itself.
    const QStringList added = lines.FLines;
    for (const QString& line : added)
        Add(line);
}

void TStringList::Insert(int index, const QString& line)
{
    CheckUnsorted();
    // An index equal to the count is let through and appends.
    if (index != Count())
        CheckIndex(index);
    FLines.insert(index, line);
}

void TStringList::Set(int index, const QString& line)
{
    CheckUnsorted();
    CheckIndex(index);
    FLines.replace(index, line);
}

// Allowed on a sorted list too, since removing a line leaves the others in order.
void TStringList::Delete(int index)
{
    CheckIndex(index);
    FLines.removeAt(index);
}

void TStringList::Exchange(int first, int second)
{
    CheckUnsorted();
    CheckIndex(first);
    CheckIndex(second);
    FLines.swapItemsAt(first, second);
}

void TStringList::Move(int from, int to)
{
    CheckUnsorted();
    CheckIndex(from);
    CheckIndex(to);
    FLines.move(from, to);
}

int TStringList::IndexOf(const TTextArg& line) const
{
    // When sorted, the lower bound is the only place where the line can first occur, so at most
    // one line is compared; otherwise all are tried in turn.
    const int first = FSorted ? LowerBound(line.View()) : 0;
    const int end = FSorted ? std::min(first + 1, Count()) : Count();
    for (int i = first; i < end; ++i)
        if (FLines[i].size() == line.size() && Compare(FLines[i], line.View()) == 0)
            return i;
    return -1;
}

void TStringList::EnsureInList(const QString& line)
{
    if (!Contains(line))
        Add(line);
}

QString TStringList::Text() const
{
    // The last line gets a break as well, so a list of one empty line differs from an empty list.
    return FLines.isEmpty() ? QString() : FLines.join(LineBreak) + LineBreak;
}

void TStringList::SetText(const QString& text)
{
    // With the usual break, or none set, any kind of line ending is accepted; another `LineBreak`
    // is matched exactly.
    if (LineBreak == CRLF || LineBreak.isEmpty())
        return Assign(SplitLines(text));
    QStringList lines = text.split(LineBreak);
    // Drops the empty piece after a final break, the counterpart of the one `Text` writes. An
    // empty text splits into one empty piece and so gives no lines.
    if (lines.last().isEmpty())
        lines.removeLast();
    Assign(std::move(lines));
}

QString TStringList::DelimitedText() const
{
    return TDelimiting{Delimiter, QuoteChar, StrictDelimiter}.Join(FLines);
}

void TStringList::SetDelimitedText(const QString& text)
{
    Assign(TDelimiting{Delimiter, QuoteChar, StrictDelimiter}.Split(text));
}

QString TStringList::CommaText() const
{
    // The comma and the double quote are fixed here; only the strictness comes from the list.
    return TDelimiting{u',', u'"', StrictDelimiter}.Join(FLines);
}

void TStringList::SetCommaText(const QString& text)
{
    Assign(TDelimiting{u',', u'"', StrictDelimiter}.Split(text));
}

namespace {

const TDelimiting CommaRules{u',', u'"', false};

} // namespace

void TCommaTextWriter::Add(QStringView line)
{
    if (FLines++ > 0)
        FText += u',';
    // Whether the line is the only one is not known yet, so an empty one adds nothing for now;
    // `Take` makes up for it.
    CommaRules.Append(FText, line, false);
}

QString TCommaTextWriter::Take()
{
    // Only now is it known whether an empty line was the only one.
    if (FLines == 1 && FText.isEmpty())
        CommaRules.Append(FText, {}, true);
    // The count is reset along with the text, so the writer can start on a new list.
    FLines = 0;
    return std::exchange(FText, {});
}

int TStringList::IndexOfName(const TTextArg& name) const
{
    for (int i = 0; i < Count(); ++i) {
        const QStringView line = FLines[i];
        // The first separator must lie right behind the name: with "=", the line "Key=1=2" has the
        // name Key and the value "1=2". A line without a separator gives -1 and matches no name.
        if (line.indexOf(NameValueSeparator) == name.size() && Compare(line.first(name.size()), name.View()) == 0)
            return i;
    }
    return -1;
}

QString TStringList::Name(int index) const
{
    const QString& line = (*this)[index];
    // A line without a separator has an empty name.
    return line.first(std::max<qsizetype>(line.indexOf(NameValueSeparator), 0));
}

QString TStringList::ValueFromIndex(int index) const
{
    const QString& line = (*this)[index];
    const qsizetype separator = line.indexOf(NameValueSeparator);
    return separator < 0 ? QString() : line.sliced(separator + 1);
}

QString TStringList::Value(const TTextArg& name) const
{
    const int index = IndexOfName(name);
    return index < 0 ? QString() : ValueFromIndex(index);
}

void TStringList::SetValue(const QString& name, const QString& value)
{
    const int index = IndexOfName(name);
    // Replaces in place only when unsorted, as `Set` raises on a sorted list. A sorted one deletes
    // the old line and adds the pair anew; an empty value just deletes.
    if (index >= 0 && !value.isEmpty() && !FSorted)
        return Set(index, name + NameValueSeparator + value);
    if (index >= 0)
        Delete(index);
    if (!value.isEmpty())
        AddPair(name, value);
}

void TStringList::SetValueFromIndex(int index, const QString& value)
{
    if (value.isEmpty())
        Delete(index);
    else
        Set(index, Name(index) + NameValueSeparator + value);
}

void TStringList::Sort()
{
    // Stable, so lines that compare equal, such as ones that differ only in case, keep their
    // order.
    std::ranges::stable_sort(FLines, [this](const QString& a, const QString& b) { return Compare(a, b) < 0; });
}

void TStringList::Sort(const std::function<bool(const QString&, const QString&)>& less)
{
    // An order of the caller's own would break the binary search of a sorted list.
    CheckUnsorted();
    std::ranges::stable_sort(FLines, less);
}

void TStringList::SetSorted(bool sorted)
{
    // The lines are put in order before the flag is set, since searches trust the order from then
    // on.
    if (sorted && !FSorted)
        Sort();
    FSorted = sorted;
}

void TStringList::SetCaseSensitive(bool caseSensitive)
{
    FCaseSensitive = caseSensitive;
    // The order depends on the comparison, so a sorted list must be sorted again before the next
    // search.
    if (FSorted)
        Sort();
}

int TStringList::Compare(QStringView a, QStringView b) const
{
    return FCaseSensitive ? a.compare(b) : CompareText(a, b);
}

// The index of the first line that does not compare less than `line`, or the count when all do.
// Valid only while the lines are in the order of `Compare`.
int TStringList::LowerBound(QStringView line) const
{
    return int(std::partition_point(begin(), end(), [&](const QString& other) { return Compare(other, line) < 0; }) -
               begin());
}

void TStringList::Assign(QStringList lines)
{
    Clear();
    // A sorted list takes the lines one by one through `Add`, so that order and `Duplicates` hold.
    // If a duplicate raises, the old lines are gone and those added so far remain.
    if (FSorted)
        AddStrings(std::move(lines));
    else
        FLines = std::move(lines);
}

void TStringList::CheckUnsorted() const
{
    if (FSorted)
        throw EStringListError(LibraryErrors::SortedList);
}

} // namespace Quillax
