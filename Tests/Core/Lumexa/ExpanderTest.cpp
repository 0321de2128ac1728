/*
 * Expands texts with %Name% and $(Name) references against a chain of variable namespaces and
 * compares the value, the error or the masked form. The fixture defines a variable for each case
 * that behaves differently, and most tests are tables of texts run through Expand or ErrorOf.
 * Errors are checked in both modes: raised with their exact wording, and silent, where the kind of
 * failure decides what text is left. The last tests go to the limits, with deep nesting, shared
 * evaluation and random input.
 */
#include "Core/Lumexa/ExpressionExpander.h"

#include "Core/Lumexa/ExpressionEngine.h"
#include "Core/Variables/Chain.h"

#include <random>

namespace Quillax::Test {
namespace {

struct Expander : testing::Test, TChain {
    Expander()
    {
        // The value is the name of the namespace, so an expanded %QxLevel% tells which one
        // answered. A plain name finds the Local one first.
        for (const auto& nameSpace : {Environment, Application, Project, Parameters, Local})
            Define(nameSpace, "QxLevel", nameSpace->GetName().toLower());
        Define("X", "1");
        Define("Word", "  straße ");
        Define("Abc", "abc");
        Define("Nested", "a%X%b");
        // The lone percent sign makes this value unreadable as an expression, so it can be had
        // only with "!", which gives the text unexpanded.
        Define("Half", "50% done");
        Define("Ping", "%Pong%");
        Define("Pong", "%Ping%");
        // The default and the current value differ, which shows which of the two a mode reads.
        Define("Changed", "default %X%")->SetAsString("current");
        Define("Framed", "f", btString, "[%s]");
        Define("Padded", "7", btInteger, "%.4d");
        // This is 2^53 + 1, which a double cannot hold; a detour through floating point would end
        // in 2 instead of 3.
        Define("Big", "9007199254740993", btInteger);
        Define("Tie", "2.5", btDouble);
        Define("Negative", "-1.5", btDouble);
        // Beyond the range of 32 bits, so that Floor and Ceil are seen to work with wider
        // integers.
        Define("Huge", "5000000000.5", btDouble);
        Define("Flag", "true", btBoolean);
        Define("When", "2021-03-04 14:05:09", btDateTime);
        Define("Nothing", "", btVariant)->SetAsVariant({});
        Define("Any", "1.10", btVariant);
        // A name with a dot competes with a member of Abc, and the whole name has to win.
        Define("Abc.b", "dotted");
        Define("no.such.prefix", "deep");
        Define("Files(x86)", "pf");
        Define("Pwd", "s3cret", btPassword);
        DefineMacro("Macro", "<%QxLevel%>");
        // One expansion turns the doubled signs into %Echo%, a reference to the macro itself, so
        // the recursion appears only when the result is read again.
        DefineMacro("Echo", "%%Echo%%");
        // The variable lives in the other chain and Project holds just a proxy for it, so its text
        // has to be expanded through the proxy.
        Project->InsertProxyOf(Define(Caller.Local, "Shared", "from %X%"), vtProject);
    }

    QString Safe(const QString& text) const
    {
        return TExpressionExpander::SafeExpandExpression(nullptr, Local, text, true);
    }

    TChain Caller;
};

} // namespace

TEST_F(Expander, ReplacesReferencesWithTheirValues)
{
    // Some rules in these rows are easy to miss. The middle of "%x%%X%" is an end and a start, not
    // an escaped sign. A member works on the unexpanded value, so %Nested.ToUpper% gives A%X%B.
    // %Macro% is read from Local, but %Macro.Trim% from Project. SubString counts from 1, takes a
    // missing or unreadable start as the beginning, clips the length and returns the whole text if
    // the length is missing. Contains minds the case. The made-up member dummy appends its
    // argument, and a quoted argument is not expanded. Round takes 2.5 to the even 2.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"100%% done, $$(x), a $ b $$ c$", "100% done, $(x), a $ b $$ c$"},
        {"%x%%X%$(X)\r\n%X%", "111\r\n1"},
        // Nothing but plain names, which are read without a parse.
        {"%x%%X% <%Framed%|%Padded%|%Big%|%Tie%|%Flag%|%Any%|%Nothing%> %Nested% %Macro% %Shared%",
         "11 <[f]|0007|9007199254740993|2.5|True|1.1|> a1b <local> from 1"},
        {"%QxLevel% %TargetParameters.QxLevel% %project.QxLevel% %Application.QxLevel% %Environment.QxLevel%",
         "local targetparameters project application environment"},
        {"%Nested% %!Nested% $(!Half) %Nested.ToUpper%", "a1b a%X%b 50% done A%X%B"},
        {"%Shared% %Project.Shared.ToUpper%", "from 1 FROM %X%"},
        {"%Macro% %Macro.Trim%", "<local> <project>"},
        {"%Framed% %Padded% %Big% %Tie% %Flag% %Any% <%Nothing%%Nothing.Trim%>",
         "[f] 0007 9007199254740993 2.5 True 1.1 <>"},
        {"%Abc.b% %no.such.prefix% %Abc.b.ToUpper% %Files(x86)% $(Files(x86))", "dotted deep DOTTED pf pf"},
        {"<%Word.Trim.ToUpper%|%Word.TrimLeft%|%Word.trimright%>", "<STRAßE|straße |  straße>"},
        {"%Abc.SubString(0,2)% $(Abc.SubString[ 2 , 5 ]) <%Abc.SubString(5,1)%> %Abc.SubString(2)%", "ab bc <> abc"},
        {"%Abc.SubString(x,2)% %Abc.SubString(,2)% $(Abc.SubString(2,2).SubString(%X%,$(X)).ToUpper)", "ab abc B"},
        {"%Abc.Contains(b)% %Abc.Contains(B)% %Abc.Contains('')% %Abc.Contains(a,b)%", "True False False False"},
        {R"(%Abc.dummy('a\'b, %X%')% %Abc.dummy("\\")% %Abc.dummy(first'last')% %Abc.Trim.%)",
         R"(abca'b, %X% abc\ abclast abc)"},
        {"%Tie.Round% %Negative.Floor% %Negative.Ceil% %Huge.Floor% %Huge.Ceil% %Big.Floor%",
         "2 -2 -1 5000000000 5000000001 9007199254740993"},
        {"%When.Format(yyyy)% %When.Format('hh.nn').SubString(1,4)%", "2021 14.0"},
        {"%Pwd% %Pwd.ToUpper%", "s3cret S3CRET"}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Expand(text), expected) << text;
    // Format without an argument has to give the same text as the plain reference.
    EXPECT_EQ(Expand("%When%|%When.Format%"),
              QStringList(2, DateTimeToStr(StrToDateTime("2021-03-04 14:05:09"))).join('|'));
    // The text is empty, so the namespace is checked even when there is nothing to expand.
    EXPECT_EQ(RaisedBy([] { TExpressionExpander::ExpandExpression(nullptr, nullptr, "", false); }),
              "Need a variable namespace");
}

TEST_F(Expander, ATextThatCannotBeParsedGivesAnErrorOrLosesNothing)
{
    // The text, its error, and what it gives without raising when that is not the text itself.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"%Unknown%", R"(Variable\Object "Unknown" does not exist! [%Unknown‸%])", "Unknown"},
        {"%X% $(Unknown) tail %X%", R"(Variable\Object "Unknown" does not exist! [%X% $(Unknown‸) tail %X%])",
         "1 Unknown tail %X%"},
        {"%Abc.Length% x", R"(Variable\Object "Abc.Length" does not exist! [%Abc.Length‸% x])", "Abc.Length x"},
        {"%OV.Name%", R"(Variable\Object "OV.Name" does not exist! [%OV.Name‸%])", "OV.Name"},
        {"%X% %Project.Nope% x", R"(Variable\Object "Nope" does not exist! [%X% %Project.Nope‸% x])",
         "1 %Project.Nope% x"},
        {"%Project% x", R"(Expected . but got "%". [%Project‸% x])", nullptr},
        {"50% of %X%", R"(Variable\Object " " does not exist! [50%‸ of %X%])", nullptr},
        {"50%off now%", R"(Expected . or % but got " ". [50%off‸ now%])", nullptr},
        {"%x)%", R"x(Expected . or % but got ")". [%x‸)%])x", nullptr},
        {"100%", "Empty Variable Reference. [100‸%]", nullptr},
        {"$(X", R"x(Expected . or ) but got "EOF". [$(X‸]|[Expression Error]: Expected ) but got "EOF". [$(X‸])x",
         nullptr},
        {"%Abc.%", R"(Property "%" does not exist! [%Abc.‸%])", nullptr},
        {"%Abc.b..%", "Expected text but got [.] [%Abc.b.‸.%]", nullptr},
        {"%Abc.Contains(a b)%", R"(Expected , or ) but got "b". [%Abc.Contains(a ‸b)%])", nullptr},
        {"%Abc.Contains(%No%)%", R"(Variable\Object "No" does not exist! [%Abc.Contains(%No‸%)%])", nullptr},
        {"%Abc.dummy('a\nb')%", "Unexpected line ending. [%Abc.dummy('a‸\nb')%]", nullptr},
        {R"(%Abc.dummy('\n')%)", R"(Unexpected escape character [\] [%Abc.dummy('‸\n')%])", nullptr},
        {"0123456789012345678901234567890 %No% 0123456789012345678901234567890",
         R"(Variable\Object "No" does not exist! [012345678901234567890 %No‸% 0123456789012345678901])",
         "0123456789012345678901234567890 No 0123456789012345678901234567890"}};
    for (const auto& [text, error, quiet] : cases) {
        EXPECT_EQ(ErrorOf(text), "[Expression Error]: " + QString(error)) << text;
        // An unknown name is left without its signs, what stood before it is expanded and the rest
        // stays as written: "%X% $(Unknown) tail %X%" gives "1 Unknown tail %X%". After a known
        // namespace the reference stays whole. Where the syntax is broken, a null here, the entire
        // text comes back unchanged, even a good reference in it.
        EXPECT_EQ(Expand(text, false), quiet ? quiet : text);
    }
}

TEST_F(Expander, ATextThatCannotBeEvaluatedGivesAnErrorOrNothing)
{
    // These texts can be parsed and fail only when a value is read. Without raising they give
    // nothing at all: "x %Ping%" loses its x too, unlike the texts with broken syntax, which are
    // kept.
    const std::pair<const char*, const char*> cases[] = {
        {"x %Ping%", "Recursive Variable reference found : Ping"},
        {"%Echo%", "Reset variable caught recursive variable reference Echo"},
        {"%Half%", R"([Expression Error]: Variable\Object " " does not exist! [50%‸ done])"},
        {"%Abc.dummy(%%)%", "Unknown node type passed to GetValueOf IASTFunctionParameterNode."}};
    for (const auto& [text, error] : cases) {
        EXPECT_EQ(ErrorOf(text), error) << text;
        EXPECT_EQ(Expand(text, false), "") << text;
    }
}

TEST_F(Expander, DefaultValueModeReadsTextsByTheirDefaults)
{
    // Changes only the current value. The expected "default 1" shows that the mode also reads the
    // variables inside a default by their defaults.
    Local->SetVariableValue("X", "2");
    const auto byDefault = [&](const char* text) {
        return TExpressionExpander::ExpandExpressionDefault(nullptr, Local, text, true);
    };
    EXPECT_EQ(byDefault("%Changed%, %!Changed%, %Macro%"), "default 1, default %X%, <local>");
    DefineMacro("Self", "%Self%");
    EXPECT_EQ(RaisedBy([&] { byDefault("%Self%"); }), "Recursive Variable reference found : Self");
}

TEST_F(Expander, OptionsSwitchOffOneFormButNotInArgumentsOrMacros)
{
    const auto expand = [&](TExpressionOptions options, const char* text) {
        return TExpressionExpander::ExpandExpressionWithOptions(options, nullptr, Local, text, true);
    };
    // The option covers the text itself and the value of Nested, where %X% stays, but the argument
    // of dummy is still expanded, and so is the macro. The escape %% belongs to the form that is
    // switched off and is left doubled.
    EXPECT_EQ(expand({.IgnorePercentExpressions = true}, "%X% $(X) 100%% $(Nested) $(Abc.dummy(%X%)) $(Macro)"),
              "%X% 1 100%% a%X%b abc1 <local>");
    EXPECT_EQ(expand({.IgnoreDollarExpressions = true}, "%X% $(X) $$("), "1 $(X) $$(");
}

TEST_F(Expander, ASingleReferenceKeepsItsType)
{
    TVariableAntiRecursion guard;
    TExpressionEngine engine({}, nullptr, Local, guard);
    // A type survives only if the reference is the whole text: "n=" in front makes a string of the
    // integer. A display format does so too, as for Padded, and the variant Any comes out as a
    // float.
    const std::pair<const char*, const char*> cases[] = {
        {"%Big%", "integer"},  {"n=%Big%", "string"},  {"%Padded%", "string"},    {"%Any%", "float"},
        {"%Flag%", "boolean"}, {"%When%", "datetime"}, {"%Tie.Round%", "integer"}};
    for (const auto& [text, type] : cases)
        EXPECT_EQ(engine.ExpandExpression(text, true)->GetObjectTypeName(), type) << text;

    const auto when = engine.ExpandVariable(Local->ResolveVariable("When"));
    EXPECT_EQ(when->TryGetMember("minute")->ToString(), "5");
    // Compares the time with itself after the way to UTC and back, so the test needs no particular
    // time zone.
    EXPECT_EQ(when->TryGetMember("ToUTC")->TryGetMember("ToLocal")->ToString(), when->ToString());
}

TEST_F(Expander, MasksPasswordsWhereverTheyEnter)
{
    Define("Indirect", "u:%Pwd%");
    DefineMacro("Header", "Bearer %Pwd%");
    // The password comes in directly, through a member, a variable, a macro, a member of a macro
    // and an argument. Only its own part may be masked, so that "u:", "Bearer" and "abc" stay
    // readable.
    const QString text = "%Pwd% %Pwd.ToUpper% %Indirect% %Header% %Header.Trim% %Abc.dummy(%Pwd%)%";
    const TExpandedText both = TExpressionExpander::ExpandAndMask(nullptr, Local, text, true);
    EXPECT_EQ(both.Value, "s3cret S3CRET u:s3cret Bearer s3cret Bearer s3cret abcs3cret");
    EXPECT_EQ(both.Masked, "***** **** u:***** Bearer ***** Bearer ***** abc*****");
    EXPECT_EQ(Safe(text), both.Masked);

    Define("Pin", "1234", btPassword);
    DefineMacro("Number", "%Pin%", btInteger);
    // Through a macro of integer type the whole text is masked, with the "n=" that is no part of
    // the password.
    EXPECT_EQ(TExpressionExpander::ExpandAndMask(nullptr, Local, "n=%Number%", true).Masked, "*****");
}

TEST_F(Expander, NoErrorShowsAPassword)
{
    // The percent sign in the value breaks the syntax, and a syntax error normally quotes the text
    // around the mark. For a password the error must name the variable instead.
    Define("Pwd", "hunter%2 two", btPassword);
    DefineMacro("Header", "Bearer %!Pwd%");
    for (const char* text : {"%Pwd%", "%Header%"})
        EXPECT_EQ(ErrorOf(text),
                  R"([Expression Error]: The value of the password variable "Pwd" could not be expanded.)");
    EXPECT_EQ(ErrorOf("%!Pwd% %Ping%"), "Recursive Variable reference found : Ping");
    EXPECT_EQ(Safe("%Pwd% %Header%"), "***** Bearer *****");
    // Read with "!", the value is not parsed, so the percent sign does no harm.
    EXPECT_EQ(Expand("%!Pwd%"), "hunter%2 two");
}

TEST_F(Expander, NestedMacrosAreEachEvaluatedOnce)
{
    // Reading each twice would take 2^100 steps.
    for (int level = 0; level < 100; ++level)
        DefineMacro(QString("M%1").arg(level), "%M" + QString::number(level + 1) + (level % 2 ? "%" : ".Trim%"),
                    level % 3 ? btString : btVariant);
    Define("M100", "end");
    EXPECT_EQ(Expand("%M0%"), "end");
}

TEST_F(Expander, AnyDepthEndsInAnError)
{
    constexpr int Depth = 5000;
    // Levels run from 0 to 4999 and each refers to the next, so V5000 and M5000 do not exist. The
    // depth limit has to stop the expansion before that other error is reached.
    for (int level = 0; level < Depth; ++level) {
        Define(QString("V%1").arg(level), "%V" + QString::number(level + 1) + "%");
        DefineMacro(QString("M%1").arg(level), "%M" + QString::number(level + 1) + ".Trim%");
    }
    const QString calls = QString("%Abc.dummy(").repeated(Depth) + QString(")%").repeated(Depth);
    // Four ways to nest: variables, macros, calls within arguments, and a long chain of members.
    for (const QString& text : QStringList{"%V0%", "%M0%", calls, "%Abc" + QString(".Trim").repeated(Depth) + "%"})
        EXPECT_EQ(ErrorOf(text), "The expression is nested too deeply.") << text.left(20);
    // References side by side are not nested. All 5000 are expanded, each to the one character
    // "1".
    EXPECT_EQ(Expand(QString("%X%").repeated(Depth)).size(), Depth);
}

TEST_F(Expander, RandomTextsNeitherCrashNorHang)
{
    // The signs that open and close references are listed several times, so they are drawn more
    // often. The null character is added separately, as it would end the literal.
    const QStringList pieces = QString("%|%|%|$(|$|(|)|)|[|]|.|.|,|'|\"|\\|!| |\r\n|X|Abc|Abc.dummy(|b|Project|Trim|"
                                       "SubString|Format|When|Ping|Echo|Macro|Pwd|-1|99999999999|\U0001F600")
                                   .split('|')
                               << QString(QChar(0));
    // With a fixed seed and plain remainders every run draws the same texts, so a failing one can
    // be had again.
    std::mt19937 random(1);
    for (int round = 0; round < 20'000; ++round) {
        QString text = round % 2 ? "%" : "$(";
        for (auto count = random() % 14; count > 0; --count)
            text += pieces[random() % pieces.size()];
        ASSERT_NO_THROW(TExpressionExpander::ExpandAndMask(nullptr, Local, text, false)) << text;
    }
}

} // namespace Quillax::Test
