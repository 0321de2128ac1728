/*
 * Gives each conformance table a test of its own, so that a failure names the area of the language
 * it belongs to. The tests hold no cases: ExpectTable finds the table by its file name, runs its
 * lines and reports the ones that differ. To add a case, add a line to the table; a new table
 * needs a test here that names it.
 */
#include "Core/Scripting/VBScript/Conformance/Tables.h"

#include "Support/Test.h"

namespace Quillax::Test {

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
