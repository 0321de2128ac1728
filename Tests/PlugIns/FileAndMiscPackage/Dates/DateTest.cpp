/*
 * A fixed date is fed to the date actions, and the text, variable or error that results is
 * compared with an exact value. Page tests check which variables and controls are offered for a
 * chosen output; the others run the actions themselves. Two shared nodes, one that formats a date
 * and one that measures a span, are varied with Set for each case. Zone and locale are pinned
 * wherever the result depends on them.
 */
#include "Core/ActionBase/Action.h"
#include "Support/Program.h"
#include "Support/Run.h"
#include "Support/TimeZone.h"
#include "Support/Widgets/PageHost.h"

namespace Quillax::Test {
namespace {

// The last day of January in a leap year shows how adding a month is cut to a shorter month, and
// the one-digit minute, second and millisecond show the padding.
const TDateTime Start = EncodeDateTime(2024, 1, 31, 13, 5, 9, 7);

// The initial value differs from Start, so a variable that was never written cannot pass for a
// result.
TNode DateVariable(const QString& name)
{
    return Variable(name, "2000-01-01").Set("VariableType", "btDateTime");
}

// The blanks around "Out" are deliberate: the action must find the variable by its trimmed name.
TNode GetDate(const QString& format)
{
    return Action("action.datetime.get",
                  {{"JQVariable", " Out "}, {"DateFormat", format}, {"UseNow", false}, {"TheDate", Start}});
}

const TNode Difference = Action("action.datetime.diff", {{"StartDateVariableName", "Start"},
                                                         {"EndDateSource", "dsVariable"},
                                                         {"EndDateVariableName", "End"},
                                                         {"ResultVariableName", "Out"}});

// The pages come first: a package that has been loaded for a console host has none.
TEST(DatePages, FollowTheTypeOfTheOutputVariable)
{
    UseWidgets();
    const TScriptedDialogs dialogs;
    const auto run = Prepare(DateVariable("Date"), Variable("Text", "a"), GetDate("yyyy").Set("JQVariable", ""));
    TPageHost pages(run.Find());
    EXPECT_EQ(TextOf(pages, "lblDate"), "Example: 2024");
    Click(pages, "rbVariable");
    EXPECT_FALSE(pages.Validate());
    // Both problems arrive in one message, so validation does not stop at the first.
    EXPECT_THAT(dialogs.Messages, ElementsAre(HasText("No Input variable selected\r\nNo Output variable selected")));
    Choose(pages, "cbVariables", "Date");
    EXPECT_EQ(TextOf(pages, "lblVariableType"), "DateTime");
    // A DateTime variable receives the date itself, which leaves nothing for a format to do.
    EXPECT_FALSE(IsEnabled(pages, "edtFormat"));
}

TEST(DatePages, OfferTheVariablesThatFitTheResult)
{
    UseWidgets();
    const auto run = Prepare(Variable("Any"), Variable("Out", "a"), Variable("Whole", 1), Difference);
    TPageHost pages(run.Find());
    // "Whole" holds an integer and cannot take text; "Any" has no fixed type and so fits text as
    // well as a number.
    EXPECT_THAT(ItemsOf(pages, "cbOutputVariable"), ElementsAre("", "Any", "Out"));
    Choose(pages, "cbOutputFormat", "Days");
    EXPECT_THAT(ItemsOf(pages, "cbOutputVariable"), ElementsAre("", "Any", "Whole"));
    Choose(pages, "cbOutputVariable", "Any");
    Choose(pages, "cbOutputFormat", "Formatted");
    Click(pages, "rbNow");
    pages.Write();
    EXPECT_EQ(run.Property("ResultVariableName"), "Any");
    // Choosing the current time as the end must also clear the stored variable name when the page
    // is written.
    EXPECT_EQ(run.Property("EndDateVariableName"), "");
}

// On failure the errors are returned in place of the value, so one EXPECT_EQ can cover a result or
// a message.
QString DateText(const TNode& action)
{
    const auto run = RunActions(Variable("Out", "old"), action);
    return run.Succeeded() ? run["Out"] : run.Errors();
}

TEST(GetDateTime, FormatsAndMovesTheDate)
{
    // The "O" format prints the offset from UTC, +01:00 here in January, so the expected text
    // needs a fixed zone.
    const TCentralEuropeanZone zone;
    const auto moved = [](const char* how, const char* count, const char* unit) {
        const TNode action = GetDate("yyyy-mm-dd hh:nn:ss").Set("ManipulationType", how);
        return DateText(action.Set("ManipulationValue", count).Set("ManipulationUnit", unit));
    };
    EXPECT_EQ(DateText(GetDate("ddMMyyyy")), "31012024");
    EXPECT_EQ(DateText(GetDate("O")), "2024-01-31T13:05:09.007+01:00");
    EXPECT_THAT(DateText(GetDate("o").Set("DateSource", "UseUTC")), HasText("Z"));
    // 31 January plus one month is cut to 29 February. Subtracting -1 week adds seven days and
    // gives 7 February.
    EXPECT_EQ(moved("Add", "1", "Months"), "2024-02-29 13:05:09");
    EXPECT_EQ(moved("Subtract", "-1", "Weeks"), "2024-02-07 13:05:09");
    EXPECT_EQ(moved("Subtract", "10", "Seconds"), "2024-01-31 13:04:59");
    EXPECT_EQ(moved("Add", "1.5", "Days"), "Error converting manipulation value to integer: 1.5");
    EXPECT_EQ(DateText(GetDate(" ")), "A Date Format must be specified!");
}

TEST(GetDateTime, KeepsSeparatorsOnlyWhenForced)
{
    const TScratchFolder folder;
    const TNode action = GetDate("dd/mm'/'yyyy hh:mm");
    const auto inGerman = [&](const TNode& get) {
        Prepare(Variable("Out", "old"), get).SaveAs(folder / "Date.ovp5");
        // The run happens in a new process that takes its locale from the environment. LC_ALL is
        // emptied because a value there would override LC_TIME.
        return ShellOutput("LC_ALL= LC_TIME=de_DE.UTF-8 " + OrvantaCommand({folder / "Date.ovp5"}));
    };
    // A bare "/" stands for the locale's date separator, "." in German, while the quoted one is
    // literal; hence "31.01/2024". ForceSeparators keeps both. The "mm" after "hh" means minutes,
    // not the month.
    EXPECT_THAT(inGerman(action), HasText("31.01/2024 13:05"));
    EXPECT_THAT(inGerman(action.Set("ForceSeparators", true)), HasText("31/01/2024 13:05"));
}

TEST(GetDateTime, StoresByTheTypeOfTheVariable)
{
    const TNode fromVariable = GetDate("yyyy").Set("DateSource", "UseInputVariable").Set("InputVariable", "In");
    // The DateTime variable gets the full date with its time, although the format asks for the
    // year alone.
    EXPECT_EQ(Prepare(DateVariable("In"), DateVariable("Out"), fromVariable).Set("In", Start).Run().Value("Out"),
              TVariant(Start));
    EXPECT_THAT(RunActions(Variable("In", "soon"), Variable("Out"), fromVariable),
                FailsWith("Error getting datetime from input variable : "));
    // "Jan" is valid text but cannot become a number, so the failure comes from storing it, not
    // from formatting.
    EXPECT_THAT(RunActions(Variable("Out", 0), GetDate("mmm")),
                FailsWith("Error converting date time formatted string [Jan] to variable [Out]. Reported error ["));
    EXPECT_THAT(RunActions(GetDate("yyyy")), FailsWith("Variable : Out - does not exist!"));

    const auto secret = RunActions(Password("Out", "old"), GetDate("yyyy"));
    // The password variable holds the real value; only the log line masks it.
    EXPECT_EQ(secret["Out"], "2024");
    EXPECT_EQ(secret.Log(), "Set Variable \"Out\" to \"*****\"");
}

// End is derived from Start, so a case needs only the length of its span; a negative length puts
// End before Start.
TTestRun Measure(std::int64_t milliSeconds, const TNodes& actions, const TNode& output = Variable("Out"))
{
    auto run = Prepare(DateVariable("Start"), DateVariable("End"), output, actions);
    return run.Set("Start", Start).Set("End", IncMilliSecond(Start, milliSeconds)).Run();
}

/// The results for each value of a property, joined by "|".
QString Results(std::int64_t milliSeconds, const QString& property, const QStringList& values)
{
    TNodes actions;
    for (const QString& value : values)
        actions.push_back(Difference.Set(property, value));
    // The actions all write to the same variable, so the values are collected from the log, one
    // line each. Removing the fixed text around a value leaves an empty field where the result was
    // empty.
    return Measure(milliSeconds, actions).Lines().join('|').remove("Variable [Out] set to [").remove("].");
}

TEST(DateDifference, LaysASpanOutFromItsLargestUnit)
{
    // Default shows the two largest units and Full goes down to milliseconds: 65,045 ms is 60,000
    // + 5,000 + 45, so 45 ms appears only in the fuller layouts. Layouts without days fold them
    // into hours, 2 days giving 48h. In a negative span each part that is not zero carries its own
    // sign. A zero span is empty in both colon layouts.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0 milliseconds |0 milliseconds |0 ms|||0ms"},
        {45, "45 milliseconds |45 milliseconds |45ms|0.045|0.045|45ms"},
        {5001, "5 seconds, 1 millisecond|5 seconds, 1 millisecond|5s 1ms|5.001|05.001|5s 1ms"},
        {65'045, "1 minute, 5 seconds|1 minute, 5 seconds, 45 milliseconds|1m 5s|1:5.045|01:05.045|1m 5s 45ms"},
        {3'630'000, "1 hour, 0 minutes|1 hour, 0 minutes, 30 seconds, 0 milliseconds|1h 0m|1:0:30.000|001:00:30.000|"
                    "1h 0m 30s 0ms"},
        {-(2 * MSecsPerDay + 5000), "-2 days, 0 hours|-2 days, 0 hours, 0 minutes, -5 seconds, 0 milliseconds|-48h 0m|"
                                    "-48:0:-5.000|-048:00:-05.000|-48h 0m -5s 0ms"},
    };
    const QStringList layouts{
        "Default", "Full", "ShortAbbreviated", "ShortColon", "ShortColonPadded", "FullTimeAbbreviated"};
    for (const auto& [span, expected] : cases)
        EXPECT_EQ(Results(span, "TimeFormat", layouts), expected);
}

TEST(DateDifference, CountsWholeUnitsIntoAVariableOfAFittingType)
{
    // Counts have no sign, although End lies before Start. The 365 days run from 31 January 2023
    // to 31 January 2024 and still give 0 years and 11 months, which fits a year averaged over
    // leap years at 365.25 days. The smaller units are exact: 365 * 24 = 8760 hours.
    EXPECT_EQ(Results(-365 * MSecsPerDay, "ResultType",
                      {"Years", "Months", "Days", "Hours", "Minutes", "Seconds", "MilliSeconds"}),
              "0|11|365|8760|525600|31536000|31536000000");
    EXPECT_THAT(Measure(1, {Difference}, Variable("Out", 0)), FailsWith("[Out] type is not String or Variant"));
    EXPECT_THAT(Measure(1, {Difference.Set("ResultType", "Days")}, Variable("Out", "text")),
                FailsWith("[Out] type is not Integer or Variant"));
    // The text in "Out" reads as a date, but the check goes by the variable's type and not by its
    // content.
    EXPECT_THAT(Measure(1, {Difference.Set("EndDateVariableName", "Out")}, Variable("Out", "2024-01-31")),
                FailsWith("[Out] type is not DateTime"));
}

} // namespace
} // namespace Quillax::Test
