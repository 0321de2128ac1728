#include "Core/Stepping/UnitTestResults.h"

#include "Core/Utils/Xml.h"
#include "Platform/Text/Format.h"
#include "Platform/Text/Numbers.h"

namespace Quillax {

QString TJQUnitTestResult::AsXmlString() const
{
    return Format(R"(<JQUnitTestResult Name="%s" Executed="%s" Result="%s" Time="%d" StartTime="%s" EndTime="%s">)"
                  " <Message><![CDATA[%s]]></Message> <StackTrace><![CDATA[%s]]></StackTrace></JQUnitTestResult>",
                  EscapeForXML(Name, true), Executed ? "true" : "false", Result ? "true" : "false", Time,
                  DateTimeToIso8601(StartTime), DateTimeToIso8601(EndTime), EscapeForXML(Message, false, true),
                  EscapeForXML(StackTrace, false, true));
}

QString TJQUnitTestRun::AsXmlString() const
{
    QString text =
        Format(R"(<JQUnitTestRun Name="%s" TotalRun="%d" TotalNotRun="%d" TotalPassed="%d" )"
               R"(TotalFailed="%d" TotalDuration="%s"><Results>)",
               EscapeForXML(Name, true), TotalRun, TotalNotRun, TotalPassed, TotalFailed, FloatToStr(TotalDuration));
    for (const TJQUnitTestResult& result : Results)
        text += result.AsXmlString();
    return text + "</Results></JQUnitTestRun>";
}

TJQUnitTestRun GetResultsTotal(const TJQArrayOfNUnitTestResult& results, const QString& name)
{
    TJQUnitTestRun run{.Results = results, .Name = name, .TotalRun = int(results.size())};
    for (const TJQUnitTestResult& result : results) {
        if (!result.Executed) {
            ++run.TotalNotRun;
            continue;
        }
        run.TotalDuration += double(result.Time);
        ++(result.Result ? run.TotalPassed : run.TotalFailed);
    }
    return run;
}

} // namespace Quillax
