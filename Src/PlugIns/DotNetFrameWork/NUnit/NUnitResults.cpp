#include "PlugIns/DotNetFrameWork/NUnit/NUnitResults.h"

#include "Platform/Files/FileStatus.h"
#include "Platform/Text/Numbers.h"

#include <cmath>

namespace Quillax {

using enum TNUnitVersion;

/// Where the two formats keep what a result needs.
struct TNUnitUtils::TFormat {
    std::function<QString(const TXmlNode& root)> StartText;
    std::function<bool(const TXmlNode& test)> Executed;
    std::function<bool(const TXmlNode& test)> Passed;
    const char* Duration;
};

namespace {

/// "yyyy/mm/dd hh:nn:ss", with "-" taken for "/".
std::optional<TDateTime> ParseStart(QString text)
{
    text.replace(u'-', u'/');
    const QStringList parts = text.trimmed().split(u' ', Qt::SkipEmptyParts);
    if (parts.size() != 2)
        return {};
    const QStringList fields = parts[0].split(u'/') + parts[1].split(u':');
    if (fields.size() != 6)
        return {};
    int numbers[6];
    for (int index = 0; index < 6; ++index) {
        bool isNumber = false;
        numbers[index] = fields[index].toInt(&isNumber);
        if (!isNumber)
            return {};
    }
    return TryEncodeDateTime({numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5]});
}

/// Seconds with a decimal point under every locale, as whole milliseconds; 0 for what is no number.
std::int64_t Milliseconds(const QString& seconds)
{
    bool isNumber = false;
    const double value = seconds.trimmed().toDouble(&isNumber);
    return isNumber ? std::llround(value * 1000) : 0;
}

TDateTime StartOf(const TXmlNode& root, const QString& text, TDateTime startTime)
{
    if (!startTime.IsZero())
        return startTime;
    if (!root || text.isEmpty())
        return Now();
    return ParseStart(text).value_or(Now());
}

QString ChildText(const TXmlNode& test, const QString& path)
{
    const TXmlNode node = test.SelectSingleNode(path);
    return node ? node.Text().trimmed() : QString();
}

} // namespace

void TNUnitUtils::Read(const TXmlDocument& document, const TFormat& format, TJQArrayOfNUnitTestResult& results,
                       TDateTime startTime)
{
    const TXmlNode root = document.Root();
    TDateTime clock = StartOf(root, root ? format.StartText(root) : QString(), startTime);
    const auto tests = document.SelectNodes("//test-case");
    results.assign(tests.size(), {});
    for (std::size_t index = 0; index < tests.size(); ++index) {
        const TXmlNode& test = tests[index];
        TJQUnitTestResult& result = results[index];
        result.Name = test.Attribute(u"name");
        result.Executed = format.Executed(test);
        if (!result.Executed)
            continue;
        result.Result = format.Passed(test);
        const std::int64_t duration = Milliseconds(test.Attribute(QString::fromLatin1(format.Duration)));
        result.Time = duration;
        result.StartTime = clock;
        clock = IncMilliSecond(clock, duration);
        result.EndTime = clock;
        if (!result.Result) {
            result.Message = ChildText(test, "failure/message");
            result.StackTrace = ChildText(test, "failure/stack-trace");
        }
    }
}

void TNUnitUtils::LoadNUnitResultFile_Version26(const TXmlDocument& document, TJQArrayOfNUnitTestResult& results,
                                                TDateTime startTime)
{
    static const TFormat format{[](const TXmlNode& root) {
                                    return root.HasAttribute(u"date")
                                               ? root.Attribute(u"date") + ' ' + root.Attribute(u"time")
                                               : QString();
                                },
                                [](const TXmlNode& test) { return StrToBool(test.Attribute(u"executed")); },
                                [](const TXmlNode& test) { return StrToBool(test.Attribute(u"success")); }, "time"};
    Read(document, format, results, startTime);
}

void TNUnitUtils::LoadNUnitResultFile_Version30(const TXmlDocument& document, TJQArrayOfNUnitTestResult& results,
                                                TDateTime startTime)
{
    static const TFormat format{[](const TXmlNode& root) { return root.Attribute(u"start-time"); },
                                [](const TXmlNode& test) { return test.Attribute(u"runstate") == "Runnable"; },
                                [](const TXmlNode& test) { return test.Attribute(u"result") == "Passed"; }, "duration"};
    Read(document, format, results, startTime);
}

namespace {

std::optional<TXmlDocument> LoadIfAny(const QString& fileName)
{
    if (!FileExists(fileName))
        return {};
    try {
        return TXmlDocument::FromFile(fileName);
    } catch (const EXmlError&) {
        return {};
    }
}

} // namespace

void TNUnitUtils::LoadNUnitResultsFile(TNUnitVersion version, const QString& fileName,
                                       TJQArrayOfNUnitTestResult& results, TDateTime startTime)
{
    if (version != Version26 && version != Version30)
        throw Exception("Invalid NUnit version was passed to LoadNUnitResultsFile.");
    results.clear();
    if (const auto document = LoadIfAny(fileName))
        version == Version26 ? LoadNUnitResultFile_Version26(*document, results, startTime)
                             : LoadNUnitResultFile_Version30(*document, results, startTime);
}

void TNUnitUtils::LoadNUnitResultsFile(const QString& fileName, TJQArrayOfNUnitTestResult& results)
{
    results.clear();
    const auto document = LoadIfAny(fileName);
    if (!document)
        return;
    const TXmlNode root = document->Root();
    if (!root || root.Name() == "test-results")
        return LoadNUnitResultFile_Version26(*document, results, {});
    if (root.Name() == "test-run")
        return LoadNUnitResultFile_Version30(*document, results, {});
    throw Exception("The root node in the NUnit file is not either \"test-result\" or \"test-run\" for NUnit version "
                    "2.6 or 3.0 respectively.");
}

} // namespace Quillax
