#include "Core/Scripting/VBScript/Conformance/Tables.h"

#include "Support/Test.h"

namespace Quillax::Test {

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

} // namespace Quillax::Test
