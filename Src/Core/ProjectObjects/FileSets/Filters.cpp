/*
 * Implements the built-in filters by text, path, attributes, date and size. `Prepare` expands the
 * settings once per refresh and keeps the result apart from the stored expression, and `TestMatch`
 * then judges one entry at a time. It must therefore run after `Prepare` wherever a filter has
 * expressions to expand.
 */
#include "Core/ProjectObjects/FileSets/Filters.h"

#include "Core/ActionBase/Action.h"
#include "Core/Lumexa/References.h"
#include "Core/Utils/Files.h"
#include "Core/Utils/RegEx/RegEx.h"
#include "Platform/Files/Attributes.h"
#include "Platform/Text/Numbers.h"

namespace Quillax {
namespace {

constexpr QStringView AttributeLetters = u"RSHA";
// Runs parallel to the letters above: the index of a letter is the index of its attribute, so both
// must change together.
constexpr TFileAttribute AttributeOfLetter[] = {TFileAttribute::ReadOnly, TFileAttribute::System,
                                                TFileAttribute::Hidden, TFileAttribute::Archive};

// Rounding to whole seconds lets dates be compared as integers, free of the fractions in a
// date-time value.
std::int64_t WholeSeconds(TDateTime value)
{
    return Round(double(DateTimeToMilliSeconds(value)) / 1000);
}

} // namespace

void TJQFileSetTextFilter::Describe(TClassBuilder<Self>& type)
{
    type.Property("CompareText", &Self::CompareText);
    type.Property("CaseSensitive", &Self::CaseSensitive);
}

bool TJQFileSetTextFilter::Prepare(TJQAction& action)
{
    return action.TryExpandExpression("FilterContains, Search Text", CompareText, FExpandedCompareText, false);
}

bool TJQFileSetTextFilter::Holds(const QString& text, const QString& part) const
{
    return CaseSensitive ? text.contains(part) : ContainsText(text, part);
}

void TJQFileSetFilterContains::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("fileset.filter.contains");
}

bool TJQFileSetFilterContains::TestMatch(const TFileSetEntry& entry)
{
    // An empty text passes folders as well, before the kind is checked.
    if (ExpandedCompareText().isEmpty())
        return true;
    return entry.Status.Kind == TFileKind::File &&
           Holds(TFileReader::LoadFromFile(TPath::Literal(entry.Path)), ExpandedCompareText());
}

void TJQFileSetFilterPathContains::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("fileset.filter.pathcontains");
    type.Property("IsRegExp", &Self::IsRegExp);
}

bool TJQFileSetFilterPathContains::Prepare(TJQAction& action)
{
    // Cleared first, so that neither an empty text nor a failed expansion leaves the test of an
    // earlier refresh in force.
    FMatches = nullptr;
    if (!Inherited::Prepare(action))
        return false;
    QString text = ExpandedCompareText();
    if (text.isEmpty())
        return true;
    if (IsRegExp) {
        const TRegularExpression pattern(text, CaseSensitive ? RegExOptions() : RegExOptions{RegExOption::IgnoreCase});
        // The expression is compiled once and sees the path with its separators unchanged.
        FMatches = [pattern](const QString& path) { return pattern.IsMatch(path); };
    } else {
        text.replace(u'\\', u'/');
        FMatches = [this, text](QString path) { return Holds(path.replace(u'\\', u'/'), text); };
    }
    return true;
}

void TJQFileSetFilterAttribs::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("fileset.filter.attribs");
    type.Property("Attribs", &Self::GetAttribs, &Self::SetAttribs);
}

void TJQFileSetFilterAttribs::SetAttribs(const QString& letters)
{
    // "hR" is stored as "R.h.". Letters other than these four are ignored, and of a repeated
    // letter the last one counts.
    QString places(AttributeLetters.size(), u'.');
    for (const QChar letter : letters)
        if (const auto place = AttributeLetters.indexOf(QChar(UpperCase(letter.unicode()))); place >= 0)
            places[place] = letter;
    FAttribs = places;
}

bool TJQFileSetFilterAttribs::TestMatch(const TFileSetEntry& entry)
{
    // The attributes are read from the disk by path, as the entry's status is not used for them.
    const TFileAttributes attributes = GetFileAttributes(TPath::Literal(entry.Path));
    for (qsizetype place = 0; place < FAttribs.size(); ++place) {
        const QChar letter = FAttribs.at(place);
        // With "R.h." a file must be read-only and must not be hidden; the other two places are
        // skipped.
        if (letter != u'.' && letter.isUpper() != attributes.Contains(AttributeOfLetter[place]))
            return false;
    }
    return true;
}

void TJQFileSetFilterDate::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("fileset.filter.date");
    type.Property("TheDateTime", &Self::TheDateTime);
    type.Property("TheDateTimeAsStr", &Self::TheDateTimeAsStr);
    type.Property("When", &Self::When);
    type.Property("Granularity", &Self::Granularity);
    type.Property("FileDateAttrib", &Self::FileDateAttrib);
}

bool TJQFileSetFilterDate::Prepare(TJQAction& action)
{
    // Zero means that no date was expanded, and `TestMatch` then falls back on `TheDateTime`.
    FExpandedDateTime = {};
    // A date-time variable is taken as it is, since its format string may give a text that does not read back.
    if (const QString name = SoleReferenceName(Trim(TheDateTimeAsStr)); !name.isEmpty()) {
        // A variable of another type goes on to be expanded and parsed as text.
        if (const TVariant value = action.GetVariableValue(name); value.Type() == VT_DATE) {
            FExpandedDateTime = value.ToDateTime();
            return true;
        }
    }
    QString text;
    if (!action.TryExpandExpression("Date/Time as string", TheDateTimeAsStr, text, false))
        return false;
    if (text.isEmpty())
        return true;
    try {
        FExpandedDateTime = StrToDateTime(text);
    } catch (const EConvertError& error) {
        return action.Fail("Error converting string to date/time: " + error.Message());
    }
    action.LogInfo("Date filter using date: " + DateTimeToStr(FExpandedDateTime));
    return true;
}

bool TJQFileSetFilterDate::TestMatch(const TFileSetEntry& entry)
{
    // The order must follow `TFileDateAttrib`, whose value is the index.
    const TFileTime times[] = {entry.Status.Created, entry.Status.Modified, entry.Status.Accessed};
    const std::chrono::milliseconds fileTime = ToFileSetTime(times[int(FileDateAttrib)]).time_since_epoch();
    // Positive when the file is later than the date. The file time is converted to local time
    // first.
    const std::int64_t secondsLater = WholeSeconds(UnixMilliSecondsToLocal(fileTime.count())) -
                                      WholeSeconds(FExpandedDateTime.IsZero() ? TheDateTime : FExpandedDateTime);
    // Widened to a signed type, because negating the unsigned setting would wrap round.
    const std::int64_t leeway = Granularity;
    // The bounds are inclusive, and `swEqual` applies both. With a leeway of 5, a file 3 seconds
    // late passes all three settings, while one 8 seconds late passes only `swAfter`.
    return (When == TFilterWhen::swAfter || secondsLater <= leeway) &&
           (When == TFilterWhen::swBefore || secondsLater >= -leeway);
}

void TJQFileSetFilterSize::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("fileset.filter.size");
    type.Property("Size", &Self::Size);
    type.Property("CompareBy", &Self::CompareBy);
    type.Property("Units", &Self::Units);
}

bool TJQFileSetFilterSize::TestMatch(const TFileSetEntry& entry)
{
    // Each unit is a further 10 bits, so 3 with `fsuKBs` gives 3072. Widening comes before the
    // shift because 5 with `fsuGBs` is 5368709120, too large for 32 bits.
    const std::int64_t bytes = std::int64_t(Size) << (10 * int(Units));
    if (CompareBy == TSizeCompare::scEqual)
        return entry.Status.Size == bytes;
    // Both comparisons are strict: a file of exactly the given size is neither less nor more.
    return CompareBy == TSizeCompare::scLess ? entry.Status.Size < bytes : entry.Status.Size > bytes;
}

} // namespace Quillax
