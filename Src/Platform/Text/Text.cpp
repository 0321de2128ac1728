/*
 * Compares, searches, trims, quotes and splits text, folding case for A to Z alone. The searches
 * that ignore case rest on `SameLetter`, and the trims and `IsBlank` on `IsTrimmed`, so a change
 * to either predicate reaches every function built on it. The case, trim, replace and dequote
 * functions give back the shared original where nothing changed. A long text is checked for its
 * line breaks in parts on the shared work pool, each part being told what came before it.
 */
#include "Platform/Text/Text.h"

#include "Platform/Text/Lines.h"
#include "Platform/Threads/WorkPool.h"

#include <algorithm>
#include <atomic>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace Quillax {
namespace {

bool SameLetter(QChar a, QChar b)
{
    return a == b || UpperCase(a.unicode()) == UpperCase(b.unicode());
}

bool IsTrimmed(QChar c)
{
    // Everything up to U+0020 counts, tab, CR and LF included; a no-break space, U+00A0, stays.
    return c.unicode() <= u' ';
}

QStringView TrimLeftView(QStringView text)
{
    return {std::find_if_not(text.begin(), text.end(), IsTrimmed), text.end()};
}

QStringView TrimRightView(QStringView text)
{
    // `base()` points just past the last character kept, so a text of blanks alone gives an empty
    // view at its start.
    return {text.begin(), std::find_if_not(text.rbegin(), text.rend(), IsTrimmed).base()};
}

/// Shares the text when nothing was cut off.
QString Kept(const QString& text, QStringView part)
{
    // The part is cut from this very text, so equal lengths mean equal contents.
    return part.size() == text.size() ? text : part.toString();
}

/// Copies the text only when a character changes.
template <class TFold>
QString Folded(QString text, TFold fold)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // `at` reads without detaching; the first write through `text[i]` is what copies shared
        // data.
        const char16_t c = text.at(i).unicode();
        if (fold(c) != c)
            text[i] = fold(c);
    }
    return text;
}

/// Texts this long are looked at by several threads at once.
constexpr qsizetype ManyUnits = qsizetype(1) << 20;

/// Eight units at a time, with a bit for each that is CR and each that is LF: the LFs must sit one place after the
/// CRs, the first of them after the last CR of the eight before. `afterCr` for a part that follows a CR, and `atEnd`
/// for one that ends the text, which may not end in CR.
bool BreaksOnlyWithCrLf(QStringView text, bool afterCr, bool atEnd)
{
    const char16_t* unit = text.utf16();
    const char16_t* const end = unit + text.size();
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi16(u'\r');
    const __m128i lf = _mm_set1_epi16(u'\n');
    const __m128i zero = _mm_setzero_si128();
    for (; end - unit >= 8; unit += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(unit));
        // A match is 0xFFFF in its unit, which packs to the byte 0xFF, and the zeros fill the
        // upper half: bit 0 stands for the first unit and bit 7 for the eighth.
        const unsigned crs = unsigned(_mm_movemask_epi8(_mm_packs_epi16(_mm_cmpeq_epi16(units, cr), zero)));
        const unsigned lfs = unsigned(_mm_movemask_epi8(_mm_packs_epi16(_mm_cmpeq_epi16(units, lf), zero)));
        // Eight units with neither may be skipped only when no CR is still waiting for its LF.
        if ((crs | lfs) == 0 && !afterCr)
            continue;
        // For "ab\r\ncd\r\n" the CRs give 0x44 and the LFs 0x88, which is 0x44 shifted by one. The
        // mask drops a CR in the eighth unit, whose LF belongs to the next eight.
        if (lfs != (((crs << 1) | unsigned(afterCr)) & 0xFFu))
            return false;
        afterCr = (crs & 0x80u) != 0;
    }
#endif
    // The last units, fewer than eight, or the whole text without SSE2.
    for (; unit < end; ++unit) {
        // Unequal both for a CR that lacks its LF and for an LF that lacks its CR.
        if (afterCr != (*unit == u'\n'))
            return false;
        afterCr = *unit == u'\r';
    }
    // A CR that ends an inner part is left to the next part, which gets it as `afterCr`.
    return !(afterCr && atEnd);
}

} // namespace

QString LowerCase(QString text)
{
    return Folded(std::move(text), [](char16_t c) { return LowerCase(c); });
}

QString UpperCase(QString text)
{
    return Folded(std::move(text), [](char16_t c) { return UpperCase(c); });
}

bool SameText(const TTextArg& a, const TTextArg& b)
{
    // With both ends given, texts of different lengths are unequal and nothing is read past the
    // shorter.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameLetter);
}

bool StartsText(const TTextArg& prefix, const TTextArg& text)
{
    // `left` gives the whole text when the prefix is longer, and the lengths then differ.
    return SameText(text.left(prefix.size()), prefix);
}

bool EndsText(const TTextArg& suffix, const TTextArg& text)
{
    return SameText(text.right(suffix.size()), suffix);
}

bool ContainsText(const TTextArg& text, const TTextArg& part)
{
    return FindText(text, part) >= 0;
}

qsizetype FindText(const TTextArg& text, const TTextArg& part, qsizetype from)
{
    if (from < 0 || from > text.size())
        return -1;
    const auto found = std::search(text.begin() + from, text.end(), part.begin(), part.end(), SameLetter);
    // An empty part is found at `from` itself, even at the very end, where the result of the
    // search looks like a failure: position 3 in "abc" from 3.
    return found != text.end() || part.isEmpty() ? found - text.begin() : -1;
}

int IndexText(const TTextArg& text, std::initializer_list<TTextArg> choices)
{
    const auto found = std::ranges::find_if(choices, [&](const TTextArg& choice) { return SameText(text, choice); });
    return found == choices.end() ? -1 : int(found - choices.begin());
}

bool MatchText(const TTextArg& text, std::initializer_list<TTextArg> choices)
{
    return IndexText(text, choices) >= 0;
}

QString ReplaceText(const QString& text, const TTextArg& part, const TTextArg& replacement)
{
    // An empty part would be found at `start` again and again, and the loop would not end.
    if (part.isEmpty())
        return text;
    QString result;
    qsizetype start = 0;
    // The search goes on behind the part in the original text, so a replacement is not searched
    // itself: "a" to "aa" turns "aba" into "aabaa".
    for (qsizetype found; (found = FindText(text, part, start)) >= 0; start = found + part.size())
        result.append(QStringView(text).sliced(start, found - start)).append(replacement.View());
    return start == 0 ? text : result.append(QStringView(text).sliced(start));
}

QString Trim(const QString& text)
{
    return Kept(text, TrimView(text));
}

QString TrimLeft(const QString& text)
{
    return Kept(text, TrimLeftView(text));
}

QString TrimRight(const QString& text)
{
    return Kept(text, TrimRightView(text));
}

QStringView TrimView(QStringView text)
{
    return TrimRightView(TrimLeftView(text));
}

bool IsBlank(const TTextArg& text)
{
    return std::all_of(text.begin(), text.end(), IsTrimmed);
}

QString QuotedStr(const QString& text, QChar quote)
{
    return quote + QString(text).replace(quote, QString(2, quote)) + quote;
}

QString DequotedStr(const QString& text, QChar quote)
{
    // A lone quote is both first and last character, hence the check of the length.
    if (text.size() < 2 || text.front() != quote || text.back() != quote)
        return text;
    return text.sliced(1, text.size() - 2).replace(QString(2, quote), QString(quote));
}

QStringList SplitLines(const TTextArg& text)
{
    QStringList lines;
    ForEachLine(text.View(), [&](QStringView line) { lines.append(line.toString()); });
    return lines;
}

QString AdjustLineBreaks(const TTextArg& text, const TTextArg& lineBreak)
{
    QString result;
    result.reserve(text.size());
    const QStringView rest =
        ForEachEndedLine(text.View(), [&](QStringView line) { result.append(line).append(lineBreak.View()); });
    // Goes in without `lineBreak`, so that a last line that nothing ends gains no break.
    result.append(rest);
    return result;
}

bool BreaksOnlyWithCrLf(QStringView text)
{
    if (text.size() < ManyUnits)
        return BreaksOnlyWithCrLf(text, false, true);
    // A part of a long text on each thread, each knowing whether the one before ends in CR.
    const std::vector<QStringView> parts = PartsForEachThread(text);
    // Parts only ever turn this to false, so the order in which they finish does not matter.
    std::atomic<bool> holds = true;
    WorkAtOnce(parts.size(), [&](std::size_t part) {
        // The parts are views into `text`, so the pointers give the position.
        const qsizetype start = parts[part].data() - text.data();
        if (!BreaksOnlyWithCrLf(parts[part], start > 0 && text[start - 1] == u'\r', part + 1 == parts.size()))
            holds = false;
    });
    return holds;
}

std::vector<QStringView> PartsForEachThread(QStringView text)
{
    const std::size_t count = std::size_t(TWorkPool::Shared().Threads()) + 1;
    std::vector<QStringView> parts;
    parts.reserve(count);
    qsizetype start = 0;
    for (std::size_t part = 1; part <= count; ++part) {
        // Multiplying first spreads the remainder and makes the last end the exact size: 10 units
        // in 4 parts end at 2, 5, 7 and 10. A text shorter than `count` gives some empty parts.
        qsizetype end = qsizetype(std::size_t(text.size()) * part / count);
        // Stepping back leaves the high surrogate to the next part, beside its low one.
        if (end > start && end < text.size() && text[end - 1].isHighSurrogate())
            --end;
        parts.push_back(text.sliced(start, end - start));
        start = end;
    }
    return parts;
}

std::size_t TNameHash::operator()(const TTextArg& name) const
{
    // FNV-1a.
    std::size_t hash = 14695981039346656037u;
    // Must fold as `SameLetter` does: keys that `TNameEqual` takes for equal need equal hashes.
    for (const QChar c : name)
        hash = (hash ^ UpperCase(c.unicode())) * 1099511628211u;
    return hash;
}

} // namespace Quillax
