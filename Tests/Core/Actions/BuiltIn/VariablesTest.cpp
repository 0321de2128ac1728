/*
 * Runs small projects made of variable actions and checks the values, log lines and errors they
 * leave behind. Many tests build their parts in memory with RunActions. Where the saved form
 * matters, RunFromFile or WriteProject saves the parts first and the project is read back. Two
 * tests also hand a saved project to Orvanta, so that its console output and files can be read.
 * The password tests put one known word through many actions, then look for it in everything that
 * was shown or stored.
 */
#include "Parts.h"

#include "Core/Messaging/Messages.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Text/ShownValue.h"
#include "Support/Program.h"
#include "Support/ShownRun.h"

#include <QRegularExpression>

#include <limits>

namespace Quillax::Test {
namespace {

using testing::Contains;
using testing::IsSupersetOf;

// Gives only the name and the default; a test adds type, expansion or failure options with Set on
// the result.
TNode Define(const QString& name, const QString& value)
{
    return Action("action.variable.define", {{"JQVariable", name}, {"DefaultValue", value}});
}

} // namespace

TEST(SetVariable, TypesItsValueByItselfOrAsItIsTold)
{
    // The same text gives different values under different types: "12" is an integer under
    // ftInteger and a double under ftFloat, and "007" loses its zeros unless ftString keeps it a
    // text. Dates count days from 1899-12-30, so 1900-01-01 is day 2.
    const struct {
        const char *Type, *Text;
        TVariant Value;
    } cases[] = {{"ftDefault", "007", 7},
                 {"ftDefault", "1.10", 1.1},
                 {"ftDefault", "tRue", true},
                 {"ftDefault", "abc", "abc"},
                 {"ftDefault", "-989898999", -989898999.0},
                 {"ftDefault", "-0.989898999", "-0.989898999"},
                 {"ftString", "007", "007"},
                 {"ftInteger", "12", 12},
                 {"ftFloat", "12", 12.0},
                 {"ftBoolean", "0", false},
                 {"ftDateTime", "1900-01-01", TDateTime(2)}};
    for (const auto& [type, text, value] : cases)
        EXPECT_EQ(RunActions(Variable("V"), SetVariable("V", text).Set("ForceType", type)).Value("V"), value) << text;

    // An integer that is asked for by name must fit 32 bits: 3000000000 is above 2147483647 and
    // fails, though the same text without a forced type would become a 64-bit integer. "1.5" is
    // refused and not rounded.
    for (const QString text : {"x", "1.5", "True", "3000000000"})
        EXPECT_THAT(RunActions(Variable("V"), SetVariable("V", text).Set("ForceType", "ftInteger")),
                    FailsWith("Unable to Set Variable : V to : " + text + '\n'));
    // No Variable part declares V here, so the action fails and does not create it.
    EXPECT_THAT(RunActions(SetVariable("V", "x")), FailsWith("Variable V no longer defined."));

    // D is shown by its format as "00", from which noon on 1900-01-01 could not be regained. V
    // must still get 2.5, so the copy has to carry the date itself and not its shown text.
    auto copied = RunActions(
        Variable("V"), Variable("D", "1900-01-01 12:00").Set("VariableType", "btDateTime").Set("FormatString", "yy"),
        SetVariable("V", "%D%").Set("ForceType", "ftDateTime"));
    EXPECT_EQ(copied.Value("V"), TVariant(TDateTime(2.5)));
    EXPECT_THAT(copied.Lines(), ElementsAre("Variable V set to (datetime): 00"));
}

TEST(SetVariable, TypesANumberByItselfWithEveryDigitKept)
{
    // The two ends of the 64-bit range. One step beyond either end, the text has to stay a text.
    constexpr auto Largest = std::numeric_limits<std::int64_t>::max();
    constexpr auto Smallest = std::numeric_limits<std::int64_t>::min();
    // A text turns into a number only where its digits survive. 2147483648 moves up to 64 bits,
    // and 0.1234567890123456789 has more digits than a double holds, so it stays a text. 1e400 is
    // too large for a double and 1e-310 lies below its normal range, so both stay as written. With
    // $ the digits are hexadecimal: $FFFFFFFF fills 32 bits and reads as -1, while $1FFFFFFFF
    // needs 33 and is left alone.
    const std::pair<const char*, TVariant> cases[] = {
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483648", std::int64_t(2147483648)},
        {"-3000000000", std::int64_t(-3000000000)},
        {"1234567890123456789", std::int64_t(1234567890123456789)},
        {"9223372036854775807", Largest},
        {"-9223372036854775808", Smallest},
        {"9223372036854775808", "9223372036854775808"},
        {"-9223372036854775809", "-9223372036854775809"},
        {"123456789012345678901234567890", "123456789012345678901234567890"},
        {"20261230194447123", std::int64_t(20261230194447123)},
        {"00042", 42},
        {"-00042", -42},
        {"3.10", 3.1},
        {"-0.05", -0.05},
        {"0.1234567890123456789", "0.1234567890123456789"},
        {"-1.0000000000000001", "-1.0000000000000001"},
        {"1e3", 1000.0},
        {"2.5E-7", 2.5e-7},
        {"-1.5e+20", -1.5e20},
        {"1.2345678901234567e3", "1.2345678901234567e3"},
        {"1e400", "1e400"},
        {"1e-310", "1e-310"},
        {"100000000000000000000", 1e20},
        {"$FFFFFFFF", -1},
        {"$1FFFFFFFF", "$1FFFFFFFF"},
    };
    for (const auto& [text, value] : cases) {
        // V takes its own type, and W then receives it through %V%. Comparing W with the value's
        // own text shows whether the expansion drops or reformats digits.
        auto run = RunActions(Variable("V"), Variable("W").Set("VariableType", "btString"), SetVariable("V", text),
                              SetVariable("W", "%V%"));
        EXPECT_EQ(run.Value("V"), value) << text << " became a " << VarTypeName(run.Value("V").Type()).toStdString();
        EXPECT_EQ(run["W"], value.ToString()) << text;
    }
}

TEST(SetVariable, CopiesALongIntegerIntoATextWithEveryDigit)
{
    // A time stamp to the millisecond, in a variable of no type of its own.
    auto run =
        RunFromFile(Variable("I", "1234567890123456").Set("VariableType", "btInteger"),
                    Variable("T", "20261230194447123"), Variable("W").Set("VariableType", "btString"),
                    Variable("S").Set("VariableType", "btString"), SetVariable("W", "%I%"), SetVariable("S", "%T%"));
    EXPECT_EQ(run["W"], "1234567890123456");
    // This number is odd and above 2^54, where doubles are 4 apart, so a detour through a double
    // would change its last digits.
    EXPECT_EQ(run["S"], "20261230194447123");
    EXPECT_THAT(run.Lines(), ElementsAre("Variable W set to: 1234567890123456", "Success",
                                         "Variable S set to: 20261230194447123", "Success"));
}

TEST(SetVariable, GivesAnIntegerVariableThe64BitRangeAndRefusesWhatLiesBeyond)
{
    // Both ends of the range and a value between them. The typed value and its text are checked
    // apart, since a right number could still be written with fewer digits.
    for (const QString text : {"9223372036854775807", "-9223372036854775808", "1234567890123456789"}) {
        auto run = RunActions(Variable("N", "5").Set("VariableType", "btInteger"), SetVariable("N", text));
        EXPECT_EQ(run.Value("N"), TVariant(text.toLongLong())) << text.toStdString();
        EXPECT_EQ(run["N"], text);
    }
    // Each text is one past an end of the range. The conversion fails with an overflow and does
    // not wrap round.
    for (const QString text : {"9223372036854775808", "-9223372036854775809"}) {
        auto run = RunActions(Variable("N", "5").Set("VariableType", "btInteger"), SetVariable("N", text));
        EXPECT_THAT(run, FailsWith("Variable N Is of Type Integer\r\nFailed to set the value : Overflow while "
                                   "converting variant of type (String) into type (Int64)"));
        // A refused value leaves the variable as it was before the action.
        EXPECT_EQ(run["N"], "5");
    }
}

TEST(SetVariable, HandsALongIntegerToAScriptAsAnInteger)
{
    // A script's number in JavaScript is a double.
    const char* const cases[][3] = {{"VBScript", "Largest - 1", "9223372036854775806"},
                                    {"VBScript", "Wide * 3", "9000000000"},
                                    {"VBScript", "VarType(Wide)", "20"},
                                    {"JavaScript", "Wide * 3", "9000000000"},
                                    {"JavaScript", "typeof Largest", "number"}};
    // Largest - 1 has to end in 806: in a double, Largest would already have been rounded to
    // 9223372036854775808. Wide * 3 passes the 32-bit range in both languages. For Largest in
    // JavaScript only the type is checked, as its exact digits do not fit there.
    for (const auto& [language, expression, expected] : cases) {
        // The script belongs to a step after the two assignments, so it sees the values they have
        // set. It reaches the project's variables by their plain names and leaves its result in
        // Out.
        auto run = RunActions(Variable("Out"), Variable("Wide"), Variable("Largest"), SetVariable("Wide", "3000000000"),
                              SetVariable("Largest", "9223372036854775807"),
                              Step("A").Script("BeforeAction", u"Out = "_s + expression, language));
        EXPECT_EQ(run["Out"], expected) << expression << '\n' << run.Errors();
    }
}

TEST(SetVariable, AppliesEachModifier)
{
    // Each row gives a modifier, the text before it and the text after it. Paths may use either
    // slash, but the one that is added is "/". An extension is looked for in the last part only,
    // so the dot in "a.b/" does not count. Counting beyond either end of the 64-bit range still
    // gives exact digits, $FFFFFFFF counts as -1 and so goes up to 0, and a text that is no number
    // stays as it is.
    const char* const cases[][3] = {{"smTrim", " a ", "a"},
                                    {"smTrimLeft", " a ", "a "},
                                    {"smTrimRight", " a ", " a"},
                                    {"smIncludeTrailingBackSlash", "a\\b", "a\\b/"},
                                    {"smExcludeTrailingBackSlash", "a\\", "a"},
                                    {"smExtractFileName", "a/b\\c.d", "c.d"},
                                    {"smExtractFilePath", "a/b/c.d", "a/b/"},
                                    {"smExtractFileDrive", "C:\\a", "C:"},
                                    {"smExtractFileExt", "a.b/c.d", ".d"},
                                    {"smRemoveFileExt", "a.b/c.d", "a.b/c"},
                                    {"smShortFileName", "long name;other", "long name;other"},
                                    {"smAddQuotes", "\"a\"", "'a'"},
                                    {"smAddDoubleQuotes", "'a'", "\"a\""},
                                    {"smStripQuotes", "'a'", "a"},
                                    {"smIncrement", "-653268", "-653267"},
                                    {"smIncrement", "2147483647", "2147483648"},
                                    {"smIncrement", "9223372036854775806", "9223372036854775807"},
                                    {"smIncrement", "9223372036854775807", "9223372036854775808"},
                                    {"smDeincrement", "-9223372036854775808", "-9223372036854775809"},
                                    {"smIncrement", "$FFFFFFFF", "0"},
                                    {"smIncrement", "x", "x"},
                                    {"smDeincrement", "-653268", "-653269"},
                                    {"smLowerCase", "Ab", "ab"},
                                    {"smUpperCase", "Ab", "AB"}};
    for (const auto& [modifier, text, result] : cases)
        EXPECT_EQ(RunActions(Variable("V"), SetVariable("V", text).Set("Modifier", modifier))["V"], result) << modifier;

    // %V% is expanded before the modifier is applied, so W deciphers what V holds and not the text
    // "%V%".
    auto run = RunFromFile(Variable("V"), Variable("W"), SetVariable("V", "plain").Set("Modifier", "smEncrypt"),
                           SetVariable("W", "%V%").Set("Modifier", "smDecrypt"));
    EXPECT_NE(run["V"], "plain");
    EXPECT_EQ(run["W"], "plain");
}

TEST(SetVariable, ShowsALargeValueShortenedAndKeepsItWhole)
{
    // 4 << 20 is 4194304 characters, far more than may appear in a message.
    constexpr qsizetype Size = 4 << 20;
    const QString value(Size, u'a');
    // The %1 stays open until the checks fill in how many characters were cut off.
    const QString shown = QString(ShownValueLimit, u'a') + u" \u2026 (%1 more characters)"_s;
    // W is doubled from itself, N takes a copy, and the raised error repeats N. The long value
    // thus passes through a heading, the messages and an error text. The failure is ignored so
    // that the run goes on.
    const auto parts = Nodes(Variable("W", value), SetVariable("W", "%W%%W%"), SetVariable("N", "%W%"),
                             Action("action.raise", {{"ExceptionMessage", "%N%"}}).IgnoringFailure());
    auto run = RunActions(Variable("N"), parts);
    // Shortening belongs to the display only; both variables must hold all 8388608 characters.
    EXPECT_EQ(run["W"], value + value);
    EXPECT_EQ(run["N"], value + value);
    QStringList titles;
    for (const auto& start : run.Records<TCoreActionStartMessage>())
        titles.append(start.ActionLogTitle);
    // In the heading each %W% is cut by itself, before the doubling, so the shortened text appears
    // twice and counts from Size.
    EXPECT_THAT(titles, Contains("Set Variable W to [ " + shown.arg(Size - ShownValueLimit).repeated(2) + " ]"));
    // The message shows the new value as one text, so its count starts from 2 * Size. The second
    // entry is the text of the raised error.
    EXPECT_THAT(run.Lines(), IsSupersetOf({"Variable W set to: " + shown.arg(2 * Size - ShownValueLimit),
                                           shown.arg(2 * Size - ShownValueLimit)}));

    // The console and the run log of the program, which held each copy of the value in full before.
    const TScratchFolder folder;
    const QString project = WriteProject(folder, "Big.ovp5", Variable("N"), parts);
    // The project stores W in full, which makes its size a measure for the log: a log with even
    // one whole copy would come near it.
    const qsizetype projectSize = FindStatus(project)->Size;
    const auto result = Orvanta({project});
    EXPECT_LT(result.Output.size(), 64 * 1024);
    EXPECT_LT(FindStatus(folder / "Big.log5")->Size, projectSize / 4);
}

TEST(SetVariable, ShowsAValueWithItsControlsEscapedOnTheConsoleAndInTheExports)
{
    // It would turn a terminal red, ring its bell and clear the screen; its line break stays one.
    const QString value = u"red\x1B[31m\a\u009B2J\r\nnext line"_s;
    // Each control becomes a backslash, an x and two hexadecimal digits: the bell, character 7,
    // gives \x07. The text ends before the line break, which is not escaped.
    const QString shown = u"Variable G set to: red\\x1B[31m\\x07\\x9B2J"_s;
    const TScratchFolder folder;
    const auto exported = [&](const char* name, const char* format) {
        return Action("action.log.export", {{"OutputFile", folder / name}, {"ExportFormat", format}});
    };
    // The exports come after the assignment, since they can only contain what has been logged by
    // then.
    const QString project = WriteProject(folder, "Set.ovp5", Variable("G"), SetVariable("G", value),
                                         exported("log.txt", "efText"), exported("log.xml", "efXML"));
    const auto result = Orvanta({project});
    EXPECT_EQ(result.ExitCode, 0) << result.Output.toStdString();
    // Dropping null characters lets one search serve both encodings: in UTF-16 every ASCII
    // character has a zero byte beside it, which would split up the words.
    for (const QString& text : {result.Output, QString::fromStdString(folder.Read("log.txt")).remove(QChar()),
                                QString::fromStdString(folder.Read("log.xml")).remove(QChar())}) {
        EXPECT_THAT(text, HasText(shown));
        EXPECT_THAT(text, HasText("next line"));
        // Tab, line feed and carriage return are the only controls left out of this set. It runs
        // on to 9F because 9B alone can open a terminal sequence.
        EXPECT_FALSE(text.contains(QRegularExpression("[\\x00-\\x08\\x0B\\x0C\\x0E-\\x1F\\x7F-\\x9F]")))
            << text.toStdString();
    }
}

TEST(Variables, AreAppendedToAndReset)
{
    // The tab goes between texts only. V starts empty, so the first append gives "w" and the
    // second "w\tw".
    const auto append =
        Action("action.variable.append", {{"TheVariable", "V"}, {"NewValue", "%W%"}, {"SeparateWithTAB", true}});
    auto run = RunFromFile(Variable("V", ""), Variable("W", "w"), Variable("R", "%W%"), append, append,
                           Action("action.variable.reset", {{"JQVariable", "R"}}));
    EXPECT_EQ(run["V"], "w\tw");
    // Reset brings back the default as it was written, without expanding it.
    EXPECT_EQ(run["R"], "%W%");

    EXPECT_THAT(RunActions(append), FailsWith("Variable V is not defined or in scope."));
    // Validation reports both missing properties at once, without a run.
    EXPECT_THAT(Prepare(Action("action.variable.append")).Validate(),
                ElementsAre("VariableName=No variable Selected", "Text to Append=No text provided."));
}

TEST(DefineVariable, ReplacesOnlyAValueThatIsStillTheDefault)
{
    // Same still has its default 1, so the second Define turns it into 2. Changed was set to 5 and
    // keeps it, which makes the first step "25". That Define did replace the default of Changed,
    // however, so the reset gives 2 and not 1.
    auto run = RunFromFile(Define("Same", "1"), Define("Changed", "1"), SetVariable("Changed", "5"),
                           Define("Same", "2"), Define("Changed", "2"), Step("%Same%%Changed%"),
                           Action("action.variable.reset", {{"JQVariable", "Changed"}}), Step("%Changed%"),
                           Define("Same", "3").Set("FailIfAlreadyDefined", true));
    EXPECT_EQ(run.Steps(), "25 2");
    EXPECT_THAT(run, FailsWith("Error: Variable Same is already defined."));
    // "x" is no integer; the action may fail, but as an ordinary error and not as an unhandled
    // one.
    EXPECT_THAT(RunActions(Define("N", "x").Set("BasicType", "btInteger")).Errors(), Not(HasText("Unhandled")));
}

TEST(Passwords, StayOutOfAFailedAppendsErrors)
{
    // No variable None exists, so the append fails while its text still holds the secret. The
    // error has to name the variable and mask the whole text.
    auto run = RunActions(Password("P", ""),
                          Action("action.variable.append", {{"VariableName", "P"}, {"NewValue", "hunter2%None%"}}));
    EXPECT_THAT(run, FailsWith("Unable to Append to Variable : P to : *****"));
    EXPECT_FALSE(run.Log().contains("hunter2")) << run.Log();
}

TEST(Passwords, AreMaskedInTheHeadingOfAnActionAsInItsMessages)
{
    // The copy is a plain variable, which the messages mask since they seek every password's value.
    const TScratchFolder folder;
    // The property is a heading or a description that itself contains %Copy%, so the secret
    // reaches the display by a way other than the value being set.
    const auto later = [](const char* property, const char* text) {
        return SetVariable("Other", "now %Copy%").Set(property, text);
    };
    const auto run = RunShown(folder, Nodes(Password("P", "hunter2"), Variable("Copy"), Variable("Other"),
                                            SetVariable("Copy", "%P%"), later("Description", "later %Copy%"),
                                            later("ActionLogTitle", "titled %Copy%")));
    EXPECT_EQ(run.Result.ExitCode, 0) << run.Result.Output.toStdString();
    for (const auto& [name, text] : run.Texts) {
        EXPECT_THAT(text, Not(HasText("hunter2"))) << name << '\n' << text.toStdString();
        // The words around the secret must remain; without this, a text that lost the whole
        // message would pass too.
        for (const char* shown : {"set to: now ****", "later ****", "titled ****"})
            EXPECT_THAT(text, HasText(shown)) << name;
    }
}

TEST(Passwords, AreInNeitherTheSavedProjectNorTheLog)
{
    const TScratchFolder folder;
    // All these actions work on the one list Q, so an item that is pushed can be logged, looked up
    // and popped later.
    const auto list = [](const char* verb, TProperties properties) {
        return Action(QString("action.stack-queue.") + verb, std::move(properties)).Set("ListName", "Q");
    };
    const QString other = WriteProject(folder, "Other.ovp5", List("Sub", Parameter("In"), Step("sub")));
    // Each action is another way for the secret to come out: logged properties, a changed copy,
    // conditions, a switch, a list, a parameter of an included project. Some are meant to fail,
    // such as the conversion to an integer and the expression with an open bracket, because errors
    // like to quote their input. The export comes last so that it covers the rest.
    const auto actions = Nodes(
        SetVariable("P", "hunter2").Set("ForceType", "ftPassword").Set("LogActionProperties", true),
        SetVariable("Copy", "%P%"), SetVariable("Copy", "-%P%").Set("Modifier", "smUpperCase"),
        SetVariable("Copy", "%P%").Set("ForceType", "ftInteger").IgnoringFailure(), If("%P%", "is in", "%P%"),
        If("a", "matches RegExp", "(%P%").IgnoringFailure(),
        Action("action.switch", {{"SwitchValue", "%P%"}}, Action("action.case", {{"CaseValue", "%P%"}})),
        Define("New", "%P%").Set("ExpandExpressionBeforeSetting", true),
        Define("Typed", "hunter2").Set("BasicType", "btPassword"),
        Action("action.stack-queue.define", {{"ListName", "Q"}}, Action("list")), list("push", {{"Item", "%P%"}}),
        list("logitems", {}), list("contains", {{"ContainsValue", "%P%"}, {"FailIfCondition", "lcDontFail"}}),
        list("pop", {{"SaveToVariable", "Popped"}}),
        Action("action.project.include",
               {{"ProjectFile", other},
                {"RunActionList", "Sub"},
                {"LogParameters", true},
                {"ShareHostVariableNameSpace", false}},
               Action("projectparameter", {{"Name", "In"}, {"StrValue", "%P%"}, {"OutOutVariableName", "Copy"}})),
        Action("action.windows.cred.write", {{"Secret", "hunter2"}, {"LogActionProperties", true}}).IgnoringFailure(),
        Action("action.log.export", {{"OutputFile", folder / "log.xml"}, {"ExportFormat", "efXML"}}));
    const QString file =
        WriteProject(folder, "Main.ovp5", Password("P", ""), Variable("Copy"), Variable("Popped"), actions);

    auto run = TTestRun::FromFile(file).Run();
    EXPECT_THAT(run, Succeeds());
    EXPECT_EQ(run["Popped"], "hunter2");
    // The upper-case copy had left "-HUNTER2" here, and the failed conversion did not change it.
    // The plain value can only have come back through the parameter of the included project.
    EXPECT_EQ(run["Copy"], "hunter2");
    EXPECT_EQ(run["Typed"], "hunter2");
    // Lower case is needed to find the copy that smUpperCase made.
    EXPECT_THAT(run.Transcript().toLower(), Not(HasText("hunter2")));
    for (const char* name : {"Main.ovp5", "log.xml"}) {
        const QString text = QString::fromStdString(folder.Read(name)).remove(QChar());
        // Finding a word that must be there proves the file was decoded into readable text, so
        // that the next check means something.
        EXPECT_THAT(text, HasText("Copy"));
        EXPECT_THAT(text.toLower(), Not(HasText("hunter2"))) << name;
    }

    // No type is forced here: P is a password by its declaration and Q by its BasicType, and that
    // alone has to keep the value out.
    auto plain = RunActions(Password("P", ""), SetVariable("P", "hunter2"), Define("P", "hunter2"),
                            Define("Q", "hunter2").Set("BasicType", "btPassword"));
    EXPECT_THAT(plain, Succeeds());
    EXPECT_THAT(plain.Transcript(), Not(HasText("hunter2")));
}

} // namespace Quillax::Test
