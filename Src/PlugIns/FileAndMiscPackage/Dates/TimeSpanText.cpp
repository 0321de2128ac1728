/*
 * Turns a span of milliseconds into text in one of several layouts. PartsOf splits the span into
 * counts per unit, LargestTwo may shorten that list, and InWords, Abbreviated or WithColons joins
 * it. TimeSpanText picks the steps for the layout and treats a zero span apart in the short ones.
 */
#include "PlugIns/FileAndMiscPackage/Dates/TimeSpanText.h"

#include "Core/Utils/DateTimeUtils.h"
#include "Platform/Text/Format.h"

namespace Quillax {

namespace {

using enum TJQTimeUnit;

struct TSpanPart {
    TJQTimeUnit Unit;
    std::int64_t Count;
};

using TSpanParts = std::vector<TSpanPart>;

/// Down to the milliseconds, from the first unit that is not zero. `largest` takes up the units above it.
TSpanParts PartsOf(std::chrono::milliseconds span, TJQTimeUnit largest)
{
    constexpr std::int64_t Lengths[] = {MSecsPerDay, 3'600'000, 60'000, 1000, 1};
    TSpanParts parts;
    std::int64_t rest = span.count();
    for (int unit = int(largest); unit <= int(tuMillisecond); ++unit) {
        const TSpanPart part{TJQTimeUnit(unit), rest / Lengths[unit]};
        // Zeros after the first kept unit stay, and the milliseconds are kept even when zero, so
        // the list is never empty: 3,600,005 ms from tuDay give 1 h, 0 m, 0 s, 5 ms.
        if (part.Count != 0 || !parts.empty() || part.Unit == tuMillisecond)
            parts.push_back(part);
        // Division and remainder both cut towards zero, so -65,000 ms become -1 m, -5 s and 0 ms.
        rest %= Lengths[unit];
    }
    return parts;
}

TSpanParts LargestTwo(TSpanParts parts)
{
    // The min keeps a list of one from growing.
    parts.resize(std::min<std::size_t>(parts.size(), 2));
    return parts;
}

/// "1 minute, 5 seconds"
QString InWords(const TSpanParts& parts)
{
    QStringList texts;
    for (const auto [unit, count] : parts) {
        const auto& words = count == 1 ? TJQTimeUnitNaturalLanguage : TJQTimeUnitNaturalLanguagePlural;
        texts << Format("%d %s", count, words[int(unit)]);
    }
    // A single text can only be the milliseconds, and it gets a space at its end.
    return texts.size() == 1 ? texts.first() + ' ' : texts.join(", ");
}

/// "1m 5s"
QString Abbreviated(const TSpanParts& parts)
{
    constexpr const char* Letters[] = {"d", "h", "m", "s", "ms"};
    QStringList texts;
    for (const auto [unit, count] : parts)
        texts << Format("%d%s", count, Letters[int(unit)]);
    return texts.join(' ');
}

/// "1:5.045", or padded "01:05.045"
QString WithColons(const TSpanParts& parts, bool padded)
{
    QStringList texts;
    // Leaves out the milliseconds, which follow the point. Padded hours have three digits:
    // 001:01:05.045.
    for (const auto [unit, count] : std::span(parts).first(parts.size() - 1))
        texts << Format("%.*d", !padded ? 1 : unit == tuHour ? 3 : 2, count);
    // Below one second no parts are left, and 0 stands before the point: 0.045.
    return Format("%s.%.3d", texts.isEmpty() ? "0" : texts.join(':'), parts.back().Count);
}

} // namespace

QString TimeSpanText(std::chrono::milliseconds span, TTimeFormat layout)
{
    const bool isZero = span.count() == 0;
    switch (layout) {
    case TTimeFormat::Default:
        return InWords(LargestTwo(PartsOf(span, tuDay)));
    case TTimeFormat::Full:
        return InWords(PartsOf(span, tuDay));
    case TTimeFormat::ShortAbbreviated:
        return isZero ? "0 ms" : Abbreviated(LargestTwo(PartsOf(span, tuHour)));
    case TTimeFormat::ShortColon:
    case TTimeFormat::ShortColonPadded:
        return isZero ? QString() : WithColons(PartsOf(span, tuHour), layout == TTimeFormat::ShortColonPadded);
    case TTimeFormat::FullTimeAbbreviated:
        return Abbreviated(PartsOf(span, tuHour));
    }
    return {};
}

} // namespace Quillax
