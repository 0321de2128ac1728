/*
 * Puts a date and time into a variable, after an optional shift by a number of units. Execute
 * expands and checks the settings, then passes the value from SourceDate through Manipulated to
 * Store, which writes either the date itself or a text made by DateText. Errors from expanding the
 * name and format, reading the input variable, formatting and writing go through Attempt, which
 * turns them into a failure of the action with a heading that names the step.
 */
#include "PlugIns/FileAndMiscPackage/Dates/DateTimeAction.h"

#include "Core/Utils/DateTimeUtils.h"
#include "Platform/Text/Format.h"
#include "Platform/Text/Numbers.h"
#include "PlugIns/FileAndMiscPackage/Common/Secrets.h"

namespace Quillax {

namespace {

// Word goes into the log, Abbreviation into the description, and Add takes a negative count to go
// back in time.
struct TUnit {
    const char* Word;
    const char* Abbreviation;
    TDateTime (*Add)(TDateTime value, std::int64_t count);
};

/// Indexed by `TManipulationUnit`.
constexpr std::array<TUnit, 7> Units{{{"seconds", "sec", IncSecond},
                                      {"minutes", "min", IncMinute},
                                      {"hours", "hrs", IncHour},
                                      {"days", "days", IncDay},
                                      {"weeks", "weeks", IncWeek},
                                      {"months", "months", IncMonth},
                                      {"years", "years", IncYear}}};

/// Quotes each ":" and "/", which otherwise stand for the locale's separators.
QString WithLiteralSeparators(QString format)
{
    for (const QString separator : {":", "/"}) {
        const QString quoted = '"' + separator + '"';
        // Quotes already around a lone separator come off first, so that none is quoted twice:
        // dd/mm/yyyy hh':'nn becomes dd"/"mm"/"yyyy hh":"nn.
        format.replace(quoted, separator).replace('\'' + separator + '\'', separator).replace(separator, quoted);
    }
    return format;
}

} // namespace

void TDateTimeAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.datetime.get").ActionName("Get DateTime").Help(1560, "Plugins/GetDateTime.html");
    type.Property("DateFormat", &Self::DateFormat);
    type.Property("DateSource", &Self::DateSource);
    type.Property("TheDate", &Self::TheDate);
    // UseNow has no field of its own: true sets DateSource to UseCurrent and false to
    // UseSpecified.
    type.LoadOnly("UseNow", [](Self& action, bool useNow) {
        action.DateSource = useNow ? TDateSource::UseCurrent : TDateSource::UseSpecified;
    });
    type.Property("JQVariable", &Self::JQVariable);
    type.Property("ForceSeparators", &Self::ForceSeparators);
    type.Property("InputVariable", &Self::InputVariable);
    type.Property("ManipulationType", &Self::ManipulationType);
    type.Property("ManipulationUnit", &Self::ManipulationUnit);
    type.Property("ManipulationValue", &Self::ManipulationValue);

    // The inspector has an order of its own.
    type.Group("DateTime");
    type.Property("InputVariable").Caption("Input Variable");
    type.Property("JQVariable").Caption("Output Variable").Help("Variable to set");
    type.Property("DateFormat").Caption("Date Format").Help("Date Format - eg. dd/mm/yyyy, d mmm yy, etc.");
    type.Property("TheDate").Caption("The Date").Help("The Date to use");
    type.Property("UseNow").Caption("Use Now").Help("Uses the current datetime instead of \"The Date\"");
    type.Property("ForceSeparators")
        .Caption("ForceSeparators")
        .Help("Ignore regional settings for the separators and literally use the separators specified in Date Format");
    type.Property("ManipulationType")
        .Caption("Manipulation Type")
        .Help("Add or Subtract a value to/from the date/time");
    type.Property("ManipulationUnit")
        .Caption("Manipulation Unit")
        .Help("The date/time unit to add or subtract from the date/time");
    type.Property("ManipulationValue")
        .Caption("Manipulation Value")
        .Help("The amount of units to add or subtract from the date/time");
}

QString TDateTimeAction::GetFormattedDescription() const
{
    // In the order of TDateSource, whose value is the index; value() gives an empty text for an
    // index out of range.
    const QStringList sources{"current", "specified", "input variable " + InputVariable, "utc"};
    QString change;
    // The amount appears as entered, without expansion: 3 days to add give "Put current date/time
    // (+ 3 days) into variable Due".
    if (!ManipulationValue.isEmpty())
        change = Format("(%s %s %s) ", ManipulationType == TManipulationType::Add ? "+" : "-", ManipulationValue,
                        Units.at(std::size_t(ManipulationUnit)).Abbreviation);
    return Format("Put %s date/time %sinto variable %s", sources.value(int(DateSource)), change, JQVariable);
}

QString TDateTimeAction::DateText(TDateTime value, const QString& format, bool forceSeparators, bool isUtc)
{
    // The ISO form is built apart from the picture, so forceSeparators has no effect on it, and
    // isUtc matters here alone.
    if (SameText(format, u"o"))
        return TDateTimeUtils::DateToISO8601(value, isUtc);
    return FormatDateTime(forceSeparators ? WithLiteralSeparators(format) : format, value);
}

/// Gives the step's result. An error fails the action, with its message between the two texts.
template <class TStep>
auto TDateTimeAction::Attempt(const QString& heading, TStep step, const QString& ending)
{
    try {
        // Also serves a step without a result, such as the write in Store, since the return type
        // is deduced.
        return step();
    } catch (const std::exception& error) {
        throw EFailAction(heading + MessageOf(error) + ending);
    }
}

bool TDateTimeAction::Execute()
{
    const auto expand = [this](const QString& caption, const QString& text) {
        return Attempt("Error Expanding String property (" + caption + ") : ", [&] { return ExpandExpression(text); });
    };
    const QString variable = Trim(expand("Variable", JQVariable));
    if (variable.isEmpty())
        return Fail("Variable name must be specified!");
    // Checked before Store asks for the variable's type.
    if (!IsVariableDefined(variable))
        return Fail("Variable : " + variable + " - does not exist!");
    const QString format = expand("DateFormat", DateFormat);
    if (IsBlank(format))
        return Fail("A Date Format must be specified!");

    // The write comes last, so an error in the source, the shift or the format leaves the variable
    // as it was.
    const QString shown = Store(variable, Manipulated(SourceDate()), format);
    return Succeed(Format("Set Variable \"%s\" to \"%s\"", variable, shown));
}

TDateTime TDateTimeAction::SourceDate()
{
    switch (DateSource) {
    case TDateSource::UseSpecified:
        return TheDate;
    case TDateSource::UseUTC:
        return TDateTimeUtils::UtcNow();
    case TDateSource::UseInputVariable:
        return Attempt("Error getting datetime from input variable : ",
                       [&] { return GetVariableValue(InputVariable).ToDateTime(); });
    // UseCurrent ends up here, as would a value outside the enum.
    default:
        return Now();
    }
}

TDateTime TDateTimeAction::Manipulated(TDateTime value)
{
    const QString text = Expand("Manipulation Value", ManipulationValue).Value;
    // An empty amount means no shift, and nothing is logged.
    if (text.isEmpty())
        return value;
    try {
        const std::int64_t count = StrToInt(text);
        const bool adds = ManipulationType == TManipulationType::Add;
        const TUnit& unit = Units.at(std::size_t(ManipulationUnit));
        // Subtracting adds the negated count: 3 days to subtract call IncDay with -3.
        value = unit.Add(value, adds ? count : -count);
        LogInfo(adds ? Format("Added %d %s", count, unit.Word)
                     : Format("Subtracted %d %s", std::abs(count), unit.Word));
        return value;
    } catch (const std::exception&) {
        throw EFailAction("Error converting manipulation value to integer: " + text);
    }
}

/// Gives the value as the log may show it.
QString TDateTimeAction::Store(const QString& variable, TDateTime value, const QString& format)
{
    // Both writes fail with a text of the same shape: the heading, the variable and the reported
    // error.
    const auto set = [&](const QString& heading, const TVariant& newValue) {
        Attempt(
            heading + " to variable [" + variable + "]. Reported error [", [&] { SetVariable(variable, newValue); },
            "].");
    };
    // A DateTime variable takes the date itself, so DateFormat does not shape it, though Execute
    // still demands one.
    if (GetVariableType(variable) == TVariableType::btDateTime) {
        set("Error setting date time", value);
        return GetVariableAsString(variable);
    }

    const QString text = Attempt("Error formating datetime : ", [&] {
        return DateText(value, format, ForceSeparators, DateSource == TDateSource::UseUTC);
    });
    // Made before the write because the error heading needs it too. The variable gets text; the
    // heading and the log get shown.
    const QString shown = ShownFor(*this, variable, text);
    set("Error converting date time formatted string [" + shown + ']', text);
    return shown;
}

} // namespace Quillax
