#include "Core/Scripting/VBScript/VBScript.h"

#include "Platform/Files/Stream.h"
#include "Platform/Text/Encoding.h"
#include "Support/Test.h"

namespace Quillax::Test {
namespace {

/// Runs each row of a table of the language's documented behaviour in an engine of its own, so that no row sees what
/// another declared. A row is statements that set Result, "==>", and Result's type and value, or "error" and the
/// number of the error that the statements raise. Lines that start with ' are comments.
void ExpectTable(const QString& name)
{
    const QString table = FromUtf8(ReadAllBytes(SourcePath("Tests/Core/Scripting/VBScript/Conformance/" + name)));
    for (const QString& line : SplitLines(table)) {
        if (line.isEmpty() || line.startsWith('\''))
            continue;
        const TRef<IActiveScript> engine = CreateVBScript();
        engine->Execute(R"(Dim Result
                           Function Outcome(code)
                               On Error Resume Next
                               ExecuteGlobal code
                               If Err Then Outcome = "error " & Err.Number Else _
                                   Outcome = RTrim(TypeName(Result) & " " & Result)
                           End Function)");
        TVariant code[] = {line.section(" ==> ", 0, 0)};
        EXPECT_EQ(engine->Call("Outcome", code).ToString(), line.section(" ==> ", 1)) << line;
    }
}

} // namespace

TEST(VBScriptConformance, LiteralsAndConstants)
{
    ExpectTable("Literals.txt");
}

TEST(VBScriptConformance, TextsComparedWithNumbersAndBooleans)
{
    ExpectTable("Comparisons.txt");
}

TEST(VBScriptConformance, Operators)
{
    ExpectTable("Operators.txt");
}

TEST(VBScriptConformance, CallsThroughParenthesisedNames)
{
    ExpectTable("Calls.txt");
}

TEST(VBScriptConformance, ClassesAndObjects)
{
    ExpectTable("Classes.txt");
}

TEST(VBScriptConformance, Arrays)
{
    ExpectTable("Arrays.txt");
}

TEST(VBScriptConformance, TextsRunAtRunTime)
{
    ExpectTable("RunTimeCode.txt");
}

TEST(VBScriptConformance, ConversionsCalledAsStatements)
{
    ExpectTable("Conversions.txt");
}

TEST(VBScriptConformance, ArgumentChecksOfBuiltInFunctions)
{
    ExpectTable("BuiltInArguments.txt");
}

TEST(VBScriptConformance, ResultsOfBuiltInFunctions)
{
    ExpectTable("Results.txt");
}

TEST(VBScriptConformance, Locale)
{
    ExpectTable("Locale.txt");
}

TEST(VBScriptConformance, SelectCaseUnderOnErrorResumeNext)
{
    ExpectTable("SelectCase.txt");
}

} // namespace Quillax::Test
