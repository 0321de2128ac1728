#include "Core/Scripting/VBScript/VBScript.h"

#include "Platform/Files/Stream.h"
#include "Platform/Text/Encoding.h"
#include "Support/Test.h"

namespace Quillax::Test {
namespace {

/// Runs each case of a table in an engine of its own, so that no locale or seed that a case sets reaches the next.
/// A line of the table is a text that sets Result, " ==> ", and what it gives: its type and value, or "error" and
/// the number that it raises. Lines that start with "'" are comments.
void ExpectTable(const QString& name)
{
    const QString table = FromUtf8(ReadAllBytes(SourcePath("Tests/Core/Scripting/VBScript/Conformance/" + name)));
    int cases = 0;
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
        ++cases;
    }
    EXPECT_GT(cases, 0) << name;
}

} // namespace

TEST(VBScriptBuiltIns, ConversionsCalledAsStatementsConvertFirst)
{
    ExpectTable("Conversions.txt");
}

TEST(VBScriptBuiltIns, BuiltInFunctionsCheckTheirArgumentsInTheLanguagesOrder)
{
    ExpectTable("BuiltInArguments.txt");
}

TEST(VBScriptBuiltIns, ResultsHaveTheLanguagesTypesAndSequences)
{
    ExpectTable("Results.txt");
}

TEST(VBScriptBuiltIns, TheScriptsLocaleIsChosenAndFollowed)
{
    ExpectTable("Locale.txt");
}

TEST(VBScriptBuiltIns, SelectCaseResumesAfterAnErrorAsTheLanguageDoes)
{
    ExpectTable("SelectCase.txt");
}

} // namespace Quillax::Test
