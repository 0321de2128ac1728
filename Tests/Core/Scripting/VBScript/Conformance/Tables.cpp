/*
 * Turns each line of a table into a call of the script function Outcome and compares the text that
 * comes back with the rest of the line.
 */
#include "Core/Scripting/VBScript/Conformance/Tables.h"

#include "Core/Scripting/VBScript/VBScript.h"
#include "Platform/Files/Stream.h"
#include "Platform/Text/Encoding.h"
#include "Support/Test.h"

namespace Quillax::Test {

void ExpectTable(const QString& name)
{
    const QString table = FromUtf8(ReadAllBytes(SourcePath("Tests/Core/Scripting/VBScript/Conformance/" + name)));
    int cases = 0;
    for (const QString& line : SplitLines(table)) {
        if (line.isEmpty() || line.startsWith('\''))
            continue;
        const TRef<IActiveScript> engine = CreateVBScript();
        engine->Execute(OutcomeOfCase);
        TVariant code[] = {line.section(" ==> ", 0, 0)};
        EXPECT_EQ(engine->Call("Outcome", code).ToString(), line.section(" ==> ", 1)) << line;
        ++cases;
    }
    // A table that is empty or has only comments would otherwise pass without checking anything.
    EXPECT_GT(cases, 0) << name;
}

} // namespace Quillax::Test
