/*
 * Runs the NUnit action with a real console on small assemblies compiled on the spot, and reads
 * result files of both formats directly. The fixture sets the console's path in the options and
 * builds tests.dll; Run adds the common properties, executes the action and repeats it after a
 * hang. Counts and RunTime then take the figures from the metric messages that the run recorded.
 * The options object is not the fixture's own, so its path is cleared again when a test ends.
 */
#include "Core/Messaging/Messages.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/PathText.h"
#include "PlugIns/DotNetFrameWork/DotNetTests.h"
#include "PlugIns/DotNetFrameWork/NUnit/NUnitResults.h"
#include "PlugIns/DotNetFrameWork/Options/ToolOptions.h"

#include <QLocale>

#include <iostream>

namespace Quillax::Test {
namespace {

// Unfiltered, these give two passes, one failure and one test not run. The sleep sets a lower
// bound for the measured time, and the category gives the exclusion test something to leave out.
const char* const TestSource = R"(using NUnit.Framework;
[TestFixture] public class Tests {
  [Test] public void Passes() { Assert.AreEqual(2, 1 + 1); }
  [Test] public void Fails() { Assert.AreEqual(3, 1 + 1, "sum is off"); }
  [Test, Ignore("later")] public void Ignored() {}
  [Test, Category("Slow")] public void Slow() { System.Threading.Thread.Sleep(30); }
}
)";

/// Debian's NUnit 2.6 console, started through mono, on an assembly that mcs builds.
class NUnit : public testing::Test {
protected:
    // Tests start with tests.dll built from TestSource; one that needs other contents compiles
    // over it, since Run names that file.
    NUnit()
    {
        UseCarriedActions();
        Options->NUnitLocation = "/usr/lib/nunit/nunit-console.exe";
        Compile("tests.dll", TestSource);
    }
    ~NUnit() override { Options->NUnitLocation.clear(); }

    // The assembly name is relative to the scratch folder, as mcs runs there. A second call
    // overwrites source.cs.
    void Compile(const QString& assembly, const char* source) const
    {
        Folder.Write("source.cs", source);
        ShellOutput("cd " + ShellWord(Folder.Path()) +
                    " && mcs -nologo -target:library -r:/usr/lib/cli/nunit.framework-2.6.3/nunit.framework.dll -out:" +
                    assembly + " source.cs");
    }

    /// About one run of the console in two hundred hangs for good inside mono once it has written its results: at the
    /// exit, mono waits for the thread of the console's remoting channel, which stays in `accept`. Such a run is ended
    /// after a minute, said, and made once more; a second hang fails the test.
    TTestRun Run(TProperties properties) const
    {
        // TimeoutLength 1 is the minute after which a hung console is ended; without these three
        // timeout properties a hang would block the test for good.
        properties.insert(properties.begin(), {{"UseProjectFile", false},
                                               {"Assemblies", Folder / "tests.dll"},
                                               {"NoLogo", true},
                                               {"EnableTimeout", true},
                                               {"TimeoutLength", 1},
                                               {"TerminateOnTimeout", true}});
        const auto hung = [](const TTestRun& run) { return run.Log().contains("Execution timed out"); };
        // The properties are copied here because a second run may need them; that one can move
        // them.
        TTestRun run = RunActions(Action("action.nunit.execute", properties));
        if (hung(run)) {
            std::cerr << "nunit-console hung and was ended; it runs once more\n";
            run = RunActions(Action("action.nunit.execute", std::move(properties)));
        }
        // A fatal assertion would not compile in a function that returns a value, so this one
        // records the failure and the run is still returned.
        EXPECT_FALSE(hung(run)) << "nunit-console hung twice and was ended";
        return run;
    }

    /// "Name=value" of the integer metrics.
    static QStringList Counts(const TTestRun& run)
    {
        // Entries keep the order in which the metrics were recorded, and the ElementsAre checks
        // below depend on it. The three names skipped are not counts.
        QStringList counts;
        for (const auto& metric : run.Records<TCoreMetricsDataMessage>())
            if (metric.Name != "Test_Results" && metric.Name != "Test_Run_Name" && metric.Name != "Tests_Run_Time")
                counts.append(metric.Name + '=' + QString::number(metric.IntValue));
        return counts;
    }

    // Gives -1 when no run time was recorded, which fails a check for a minimum such as 30.
    static std::int64_t RunTime(const TTestRun& run)
    {
        for (const auto& metric : run.Records<TCoreMetricsDataMessage>())
            if (metric.Name == "Tests_Run_Time")
                return metric.IntValue;
        return -1;
    }

    // Member initialisers run before the constructor's body, so the comma expression makes sure
    // that UseCarriedActions has run before the options are asked for.
    const TRef<TJQNUnitOptions> Options = (UseCarriedActions(), NUnitOptions());
    const TScratchFolder Folder;
};

TEST_F(NUnit, CountsPassedFailedAndIgnoredTestsUnderAnyLocale)
{
    const QLocale before;
    // German writes a decimal comma, so a time such as 0.03 in the result file would be misread if
    // it were parsed by the default locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const TFinally restore([&] { QLocale::setDefault(before); });
    const auto run = Run({});
    EXPECT_THAT(run, FailsWith("returned : 1"));
    // Passes and Slow succeed, Fails fails, and Ignored is the one not run.
    EXPECT_THAT(Counts(run), ElementsAre("Tests_Successful=2", "Tests_Failed=1", "Tests_Not_Run=1"));
    // The time is in milliseconds, and Slow alone sleeps for 30.
    EXPECT_GE(RunTime(run), 30);
    // The temporary result file is gone.
    const QString line = run.Lines().filter("Command Line: ").value(0);
    // Takes the text between -xml=" and the next quote: from -xml="/tmp/JQN1.xml" /x it keeps
    // /tmp/JQN1.xml.
    const QString result = line.section("-xml=\"", 1).section('"', 0, 0);
    EXPECT_TRUE(ExtractFileName(result).startsWith("JQN")) << line.toStdString();
    EXPECT_FALSE(FileExists(result));
}

TEST_F(NUnit, ExcludesACategory)
{
    // Slow drops out of the successes, from two to one, and is not added to the tests not run.
    const auto run = Run({{"CategoryMaskType", "Exclude"}, {"CategoryMask", "Slow"}});
    EXPECT_THAT(run.Log(), HasText("-Exclude:\"Slow\""));
    EXPECT_THAT(Counts(run), ElementsAre("Tests_Successful=1", "Tests_Failed=1", "Tests_Not_Run=1"));
}

TEST_F(NUnit, FailsARunOfIgnoredTestsOnlyWhenAsked)
{
    Compile("tests.dll",
            "using NUnit.Framework;\n[TestFixture] public class Idle { [Test, Ignore(\"no\")] public void A() {} }\n");
    // Nothing ran, but nothing failed either, so without FailIfNoTests the action succeeds.
    EXPECT_THAT(Run({}), Succeeds());
    const auto run = Run({{"FailIfNoTests", true}});
    EXPECT_TRUE(run.Failed());
    EXPECT_THAT(Counts(run), ElementsAre("Tests_Successful=0", "Tests_Failed=0", "Tests_Not_Run=1"));
}

TEST_F(NUnit, AResultFileLeftByAnEarlierRunIsNotThisRunsResult)
{
    const QString results = Folder / "results.xml";
    // The failing run leaves a complete result file behind; the rest of the test means nothing
    // without it, hence the fatal assertions.
    ASSERT_THAT(Run({{"XMLOutputFile", results}}), FailsWith("returned : 1"));
    ASSERT_TRUE(FileExists(results));
    // A runner that ends without writing its results.
    WriteScript(Folder, "quiet/nunit-console.exe", "#!/bin/sh\nexit 0\n");
    Options->NUnitLocation = Folder / "quiet/nunit-console.exe";
    const auto run = Run({{"XMLOutputFile", results}});
    EXPECT_THAT(run, Succeeds());
    // Reading the old file would give 2, 1 and 1 here. The zeros show that it was not taken for
    // this run's, and the next check that it was not deleted.
    EXPECT_THAT(Counts(run), ElementsAre("Tests_Successful=0", "Tests_Failed=0", "Tests_Not_Run=0"));
    EXPECT_TRUE(FileExists(results));
}

TEST_F(NUnit, WithoutItsOptionsTheActionIsInvalid)
{
    Options->NUnitLocation.clear();
    EXPECT_THAT(
        Prepare(Action("action.nunit.execute", {{"ProjectFile", "a.nunit"}, {"NUnitVersion", "Version30"}})).Validate(),
        ElementsAre("NUnit Options=Path to nunit-console.exe not defined for [NUnit 3.0]"));
}

// The files give a start for the whole run but not for its cases, so the cases are laid end to end
// from it.
TEST(NUnitResults, ReadBothFormatsWithContiguousTimes)
{
    const TScratchFolder folder{{{"two.xml", R"(<test-results date="2024-01-02" time="10:11:12">
  <test-case name="A" executed="True" success="True" time="0.0156"/>
  <test-case name="B" executed="False"/>
  <test-case name="C" executed="True" success="False" time="1.5"><failure><message> off </message><stack-trace> at x </stack-trace></failure></test-case>
</test-results>)"},
                                 {"three.xml", R"(<test-run start-time="not a time">
  <test-case name="D" runstate="Ignored"/>
  <test-case name="E" runstate="Runnable" result="Failed" duration="0.25"><failure><message>m</message></failure></test-case>
</test-run>)"},
                                 {"other.xml", "<test-suite/>"}}};
    TJQArrayOfNUnitTestResult results;
    TNUnitUtils::LoadNUnitResultsFile(folder / "two.xml", results);
    ASSERT_EQ(results.size(), 3u);
    // 0.0156 seconds are 15.6 milliseconds, rounded to 16 and not cut to 15.
    EXPECT_EQ(results[0].Time, 16);
    EXPECT_EQ(results[0].StartTime, EncodeDateTime(2024, 1, 2, 10, 11, 12));
    // B was not executed and takes no time, so C starts where A ended; B's own start stays zero.
    EXPECT_EQ(results[2].StartTime, results[0].EndTime);
    EXPECT_TRUE(results[1].StartTime.IsZero());
    EXPECT_EQ(results[2].Message, "off");
    EXPECT_EQ(results[2].StackTrace, "at x");

    // The start time in three.xml cannot be parsed, so the current time stands in for it; this
    // earlier reading is the lower bound.
    const TDateTime before = Now();
    TNUnitUtils::LoadNUnitResultsFile(folder / "three.xml", results);
    // The list still held the three results of two.xml; a size of two shows that loading replaces
    // them.
    ASSERT_EQ(results.size(), 2u);
    EXPECT_FALSE(results[0].Executed);
    EXPECT_FALSE(results[1].Result);
    EXPECT_EQ(results[1].Time, 250);
    EXPECT_GE(results[1].StartTime, before);
    EXPECT_THAT([&] { TNUnitUtils::LoadNUnitResultsFile(folder / "other.xml", results); },
                testing::ThrowsMessage<Exception>(testing::HasSubstr("The root node in the NUnit file is not either")));
    // A missing file gives an empty list and no exception, unlike a file with an unknown root.
    TNUnitUtils::LoadNUnitResultsFile(TNUnitVersion::Version26, folder / "missing.xml", results, {});
    EXPECT_TRUE(results.empty());
}

} // namespace
} // namespace Quillax::Test
