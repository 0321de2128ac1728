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

} // namespace Quillax::Test
