/*
 * Builds small trees of decision, loop, try and delay actions, runs them, and compares the trail
 * of steps they leave. A Step adds its name to that trail when it runs, so one joined string
 * proves which branches ran and in what order. Steps named "no" or "wrong" sit in branches that
 * must stay untaken. Settings that cannot work are checked by the failure text of the run.
 */
#include "Parts.h"

#include "Core/Messaging/Messages.h"

namespace Quillax::Test {
namespace {

// Carries no condition of its own: the decision it answers is found from its place among its
// siblings, so its position in the calling list matters.
TNode Else(const NodeOrNodes auto&... children)
{
    return Action("action.else", children...);
}

TNode Switch(const QString& value, const NodeOrNodes auto&... children)
{
    return Action("action.switch", {{"SwitchValue", value}}, children...);
}

TNode Case(const QString& value, const NodeOrNodes auto&... children)
{
    return Action("action.case", {{"CaseValue", value}}, children...);
}

} // namespace

TEST(If, EachOperatorAndItsOppositeDisagree)
{
    // Each row must hold with Operator and fail with Opposite. The values pick the kind of
    // comparison: 9 is below 10 as a number, while "10a" comes before "9a" as text. The two
    // 16-digit values differ by one above 2^53, where a double would make them equal. "ELL" is not
    // in "hello" because that operator heeds case, and "b" is not in "a, b" because the blank
    // stays part of the item.
    const struct {
        const char *Left, *Operator, *Opposite, *Right;
    } cases[] = {{"abc", "=", "<>", "ABC"},
                 {"1.5", "=", "<>", "1.50"},
                 {"True", "=", "<>", "-1"},
                 {"$10", "=", "<>", "16"},
                 {"9007199254740993", "<>", "=", "9007199254740992"},
                 {"9", "<", ">=", "10"},
                 {"10a", "<", ">=", "9a"},
                 {"false", "<", ">=", "true"},
                 {"2", "<=", ">", "2.0"},
                 {"2", ">=", "<", "2"},
                 {"-1", ">", "<=", "-2"},
                 {"Build 12", "matches Regular Expression", "does not match Regular Expression", "^b.*\\d$"},
                 {"x", "does not match RegExp", "matches RegExp", "y"},
                 {"ell", "is in", "is not in", "hello"},
                 {"ELL", "is not in", "is in", "hello"},
                 {"B", "is in CSV", "is not in CSV", "a,b"},
                 {"b", "is not in CSV", "is in CSV", "a, b"},
                 {"Hello", "starts with", "does not start with", "hE"},
                 {"Hello", "ends with", "does not end with", "LO"},
                 {"lo", "does not end with", "ends with", "Hello"}};
    TNodes actions;
    QStringList expected;
    for (const auto& [left, holds, fails, right] : cases) {
        // The size is read before the append, so the first row is step "0" and the names run on
        // with the rows; a "wrong" in the trail then stands right behind the number of its row.
        expected.append(QString::number(expected.size()));
        Append(actions, Nodes(If(left, holds, right, Step(expected.last())), If(left, fails, right, Step("wrong"))));
    }
    EXPECT_EQ(RunFromFile(actions).Steps(), expected.join(' '));
}

TEST(If, JoinsItsTermsAndStopsOnceTheyAreSettled)
{
    // An undefined variable fails the run if it is expanded, so %Missing% proves that evaluation
    // stopped. In the first If, 1 = 1 settles the "or". In the second, 2 = 3 settles the "and"
    // before the third term, and the Else runs. The third evaluates both terms and still holds
    // through its first.
    auto run =
        RunFromFile(If("1\n%Missing%", "=", "1", Step("or")),
                    If("1\n2\n%Missing%", "=", "1\n3", Step("and")).Set("TermJoiner", "jwAnd"), Else(Step("else")),
                    If("1\n2", "=", "1\n3", Step("full")).Set("ShortCircuitEvaluation", false));
    EXPECT_EQ(run.Steps(), "or else full");
    // The expression is logged with both terms, but the expanded values list just the one that was
    // evaluated.
    EXPECT_THAT(run.Lines().mid(0, 5),
                ElementsAre("Expression:", "     If ( 1 = 1 ) or ( %Missing% =  ) ",
                            "Expanded Values:", "     1 = 1  [integer comparison evaluates true]",
                            "Expression evaluated True - child actions will be run"));

    EXPECT_THAT(RunActions(If("1", "=", "%Missing%")), FailsWith("Error expanding Term 1 rigth and value"));
    EXPECT_THAT(RunActions(If("", "", "")), FailsWith("Error : No terms specified for evaluation."));
    EXPECT_THAT(RunActions(If("a", "matches RegExp", "(")),
                FailsWith("Error : Could not evaluate expression \"(\" : "));
}

TEST(If, AddsItsOutcomeToTheTitleThatTheRunShows)
{
    // The outcome is added to both titles, but variables are expanded only where
    // ExpandActionLogTitle is set, so "Plain %V%" keeps its reference. An expanded password shows
    // as asterisks.
    auto run = RunFromFile(Variable("V", "seven"), Password("P", "hunter2"),
                           If("%P%", "=", "x").Named("If %V% %P%").Set("ExpandActionLogTitle", true),
                           If("1", "=", "1").Named("Plain %V%"));
    QStringList titles;
    for (const auto& record : run.Records<TCoreActionSetLogTitleMessage>())
        titles.append(record.LogTitle);
    EXPECT_THAT(titles, ElementsAre("If seven *****  [ False ]", "Plain %V%  [ True ]"));
}

TEST(If, ComparesDateVariablesByValueAndReadsItsOlderProperties)
{
    // The format puts the day first, so as text "31 Dec 2020" would sort after "01 Jan 2021";
    // "less than" holds only if the dates themselves are compared.
    const auto date = [](const char* name, const char* value) {
        return Variable(name, value).Set("VariableType", "btDateTime").Set("FormatString", "dd mmm yyyy");
    };
    const auto older =
        Action("action.ifthen", {{"Value1", "%A%"}, {"Operator", "coLessThan"}, {"Value2", "$(B)"}}, Step("earlier"));
    auto run = RunFromFile(date("A", "2020-12-31"), date("B", "2021-01-01"), older);
    EXPECT_THAT(run.Trace(), ElementsAre("If [%A%] < [$(B)]", "earlier"));
    EXPECT_THAT(run.Log(), HasText("[datetime comparison evaluates true]"));
}

TEST(Else, FollowsTheNearestEnabledDecisionOfAnyKind)
{
    const auto ifDefined = [](const char* name) {
        return Action("action.variable.ifdefined", {{"JQVariable", name}}, Step(name));
    };
    const auto ifFailed = Action("action.if.prevfailed", Step("failed"));
    // The first Else looks past step a and the disabled If to the If that failed, so b runs. In
    // the group, Gone is undefined and gives c, while Here is defined and silences its Else. The
    // prevfailed action skips the comment and sees that d failed; the second one sees that e
    // succeeded, which leads to f.
    auto run =
        RunFromFile(Variable("Here"), If("1", "=", "2"), If("1", "=", "1").Disabled(), Step("a"), Else(Step("b")),
                    Action("action.group", ifDefined("Gone"), Else(Step("c")), ifDefined("Here"), Else(Step("no"))),
                    Failing("d").IgnoringFailure(), Action("action.comment"), ifFailed, Else(Step("no")), Step("e"),
                    ifFailed, Else(Step("f")));
    EXPECT_EQ(run.Steps(), "a b c Here d failed e f");

    EXPECT_THAT(RunActions(Step("a"), Else()), FailsWith("Previous Sibling Action must be an \"If Then\" Action"));
    EXPECT_THAT(RunActions(ifFailed), FailsWith("Error : Action has no Previous Sibling!"));
    EXPECT_THAT(RunActions(ifDefined("Gone").Set("FailIfNotDefined", true)), FailsWith("variable is not defined."));
}

TEST(Switch, RunsOnlyTheFirstMatchAndRefusesAWrongShape)
{
    // "red" is not the whole value, so the first Case fails. The regex matches the second line,
    // "Red", ignoring case and with ^ and $ working per line. The exact Case behind it would match
    // too, but comes too late.
    EXPECT_EQ(RunFromFile(Switch("one\nRed", Case("red", Step("no")), Action("action.comment"),
                                 Case("^r.d$", Step("a")).Set("UseRegex", true), Case("one\nRed", Step("no")),
                                 Else(Step("no"))),
                          Step("b"))
                  .Steps(),
              "a b");
    EXPECT_THAT(RunActions(Switch("")), FailsWith("SwitchValue is empty"));
    EXPECT_THAT(RunActions(Switch("a", Step("b"))), FailsWith("Only Case or Else Actions"));
    EXPECT_THAT(RunActions(Switch("a", Else(), Case("a"))), FailsWith("Else must be the last child of Switch!"));
    EXPECT_THAT(RunActions(Case("a")), FailsWith("Error : Parent Action not Switch Action!"));
}

TEST(FlowControl, LoopsAndDecisionsNestInsideTryAndFinally)
{
    // Has no condition, so only the exit ends it: N becomes 1 and 2, giving w1 and w2, and at 3
    // the exit leaves this inner loop alone.
    const auto inner =
        Action("action.while", Increment("N"), If("%N%", ">", "2", Action("action.loop.exit")), Else(Step("w%N%")));
    const auto choice = Switch("%I%", Case("1", inner), Case("2", Failing("x"), Step("no")),
                               Else(Step("else"), Action("action.loop.exit")));
    // Pass 1 runs the inner loop and goes on to t1 and f1. Pass 2 fails at x, so c2 and f2 follow
    // without t2. Pass 3 exits the For from within the try; its finally still runs and gives
    // "last", and the six passes left are dropped.
    auto run = RunFromFile(Variable("I"), Variable("N", 0),
                           For(9, Action("action.try", choice, Step("t%I%")), Action("action.catch", Step("c%I%")),
                               Action("action.finally", Switch("%I%", Case("3", Step("last")), Else(Step("f%I%")))),
                               Action("action.end")),
                           Step("end"));
    EXPECT_THAT(run, Succeeds());
    EXPECT_EQ(run.Steps(), "w1 w2 t1 f1 x c2 f2 else last end");
}

TEST(Delay, ReportsProgressAndEndsAtOnceWhenStopped)
{
    const auto delay = [](int length) { return Action("action.delay", {{"Delay", length}}); };
    auto run = RunFromFile(delay(250));
    EXPECT_THAT(run.Lines(), ElementsAre("Delay 250ms", "Delay expired, continuing run"));
    EXPECT_EQ(run.Records<TCoreActionProgressMessage>().at(2).Progress, 80);

    // The largest unit that divides the length evenly is shown: 90,000 ms is no whole number of
    // minutes and stays in seconds, while 120,000 ms becomes 2 minutes.
    for (const auto& [length, text] :
         {std::pair{0, "Delay 0ms"}, {90'000, "Delay 90 seconds"}, {120'000, "Delay 2 minutes"}})
        EXPECT_EQ(delay(length).Build<TJQAction>()->GetDescription(), text);

    // Waiting for the line makes sure that the delay has begun before the stop arrives; a delay
    // that ignored the stop would hold the test for an hour.
    auto stopped = Prepare(delay(3'600'000), Step("no")).Start().AwaitLine("Delay 1 hour").Stop();
    EXPECT_TRUE(stopped.Failed());
    EXPECT_THAT(stopped.Log(), HasText("Action Terminated by user"));
}

} // namespace Quillax::Test
