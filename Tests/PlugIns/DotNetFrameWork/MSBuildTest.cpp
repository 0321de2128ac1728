#include "Core/Messaging/Messages.h"
#include "PlugIns/DotNetFrameWork/DotNetTests.h"
#include "PlugIns/DotNetFrameWork/MSBuild/MSBuildLocator.h"

namespace Quillax::Test {
namespace {

/// The framework's "msbuild.exe" is a program that notes its arguments, one a line, and runs xbuild without the
/// switches that xbuild refuses. The locator keeps its answer for the process, so the suite shares one folder.
class MSBuild : public testing::Test {
protected:
    // Shared has to be filled before the first fixture object is made, because the Tools member
    // dereferences it.
    static void SetUpTestSuite() { Shared.emplace(); }
    static void TearDownTestSuite() { Shared.reset(); }

    MSBuild()
    {
        // Clears what an earlier test left in the shared folder, so that an empty file proves that
        // no program was started.
        Tools.Root.Write("args", "");
        // The loop takes each argument off the front and puts it back at the end unless xbuild
        // would refuse it, so one pass keeps order and quoting. exec makes xbuild's exit code that
        // of the program.
        WriteProgram(Tools.FrameWork() + "/msbuild.exe",
                     "for a; do shift; case \"$a\" in /nr:false|/m|/m:*) ;; *) set -- \"$@\" \"$a\";; esac; done\n"
                     "exec xbuild \"$@\"\n");
        // X echoes a property back for comparison, the warning is raised in every build, and the
        // error only when Fail is "yes".
        Folder.Write("app.proj",
                     R"(<Project xmlns="http://schemas.microsoft.com/developer/msbuild/2003" DefaultTargets="Build">
  <Target Name="Build">
    <Message Text="Value=[$(X)]" Importance="High" />
    <Warning Text="careful" Code="W1" />
    <Error Text="broken" Code="E1" Condition="'$(Fail)' == 'yes'" />
  </Target>
</Project>
)");
    }

    // The path has to lie below Tools.Root, since its prefix and the slash after it are cut off to
    // get the name that WriteScript expects. Arguments are noted before the body runs, so they are
    // there even if the body fails.
    void WriteProgram(const QString& path, const QString& body) const
    {
        const QString script = "#!/bin/sh\nprintf '%s\\n' \"$@\" > " + ShellWord(Tools.Root / "args") + "\n" + body;
        WriteScript(Tools.Root, path.mid(Tools.Root.Path().size() + 1), script);
    }

    static TNode Build(TProperties properties)
    {
        // Placed in front so that a test can still choose its own version, as the one for v35
        // does.
        properties.insert(properties.begin(), {{"BuildFile", "%Dir%/app.proj"}, {"MSBuildVersion", "v4"}});
        return Action("action.msbuild.execute", std::move(properties));
    }

    TTestRun Run(const TNode& action) const { return Prepare(Variable("Dir", Folder.Path()), action).Run(); }

    QStringList Arguments() const
    {
        return QString::fromStdString(Tools.Root.Read("args")).split('\n', Qt::SkipEmptyParts);
    }

    static QStringList Metrics(const TTestRun& run)
    {
        QStringList metrics;
        for (const auto& metric : run.Records<TCoreMetricsDataMessage>())
            metrics.append(metric.Name + '=' + QString::number(metric.IntValue));
        return metrics;
    }

    static inline std::optional<TToolFolders> Shared;
    // Bound to the object inside Shared, so it is valid only between the suite's set-up and
    // tear-down.
    const TToolFolders& Tools = *Shared;
    const TScratchFolder Folder;
};

TEST_F(MSBuild, TheConsoleSummaryIsCounted)
{
    const auto run = Run(Build({{"StructuredLogging", false}}));
    ASSERT_THAT(run, Succeeds());
    EXPECT_THAT(run.Log(), HasText("1 Warning(s)"));
    EXPECT_THAT(Metrics(run), ElementsAre("Warnings=1", "Errors=0"));
    // Without a MaxCPUCount the switch is a bare "/m"; the next test sets 3 and gets "/m:3".
    EXPECT_THAT(Arguments(), ElementsAre("/v:normal", "/nr:false", "/nologo", "/m", Folder / "app.proj"));

    EXPECT_THAT(Run(Build({{"StructuredLogging", false}, {"Properties", "Fail=yes"}})), FailsWith("returned : 1"));
}

TEST_F(MSBuild, TheLoggerGivesNestedGroupsAndAValueArrivesUnchanged)
{
    // Holds a blank, a quote and a final backslash, the characters most easily damaged when a
    // command line is quoted and split again.
    const QString value = "a b\"c\\";
    // Of the four property lines two survive: "x=second" repeats X in another case, so the first
    // one wins, and "=skipped" has no name.
    const auto run = Prepare(Variable("Dir", Folder.Path()), Password("Secret", "hush"),
                             Build({{"Properties", "X=" + value + "\nx=second\n=skipped\nPw=%Secret%"},
                                    {"Targets", "Build"},
                                    {"MaxCPUCount", 3}}))
                         .Run();
    ASSERT_THAT(run, Succeeds());
    // The wildcard is the logger switch at index 6, whose folder varies; its file name is checked
    // next.
    EXPECT_THAT(Arguments(), ElementsAre("/v:normal", "/nr:false", "/p:X=" + value, "/p:Pw=hush", "/nologo",
                                         "/target:Build", testing::_, "/noconlog", "/m:3", Folder / "app.proj"));
    EXPECT_TRUE(Arguments()[6].endsWith("/Quellbrook.MSBuild.Logging.v4.0.dll")) << Arguments()[6].toStdString();
    // xbuild turns backslashes in property values into slashes; the rest of the value is as it was sent.
    EXPECT_THAT(run.Log(), HasText("Value=[a b\"c/]"));
    EXPECT_THAT(run.Groups(),
                testing::IsSupersetOf(QStringList{"Setting Project Properties",
                                                  "Project \"" + Folder / "app.proj" + "\" (Build)", "Target Build"}));
    // The program received the real value in "/p:Pw=hush", while the log shows only the mask.
    EXPECT_THAT(run.Log(), HasText("Pw : ****"));
    EXPECT_THAT(run.Transcript(), Not(HasText("hush")));
    EXPECT_THAT(run.Warnings(), HasText("warning W1: careful"));
    EXPECT_THAT(Metrics(run), ElementsAre("Warnings=1", "Errors=0"));

    const auto failed = Run(Build({{"Properties", "Fail=yes"}}));
    EXPECT_TRUE(failed.Failed());
    EXPECT_THAT(failed.Errors(), HasText("error E1: broken"));
    // The logger has already reported the error itself, so the exit code is not added as a second
    // one.
    EXPECT_THAT(failed.Errors(), Not(HasText("returned")));
    EXPECT_THAT(Metrics(failed), ElementsAre("Warnings=1", "Errors=1"));
}

TEST_F(MSBuild, NothingStartsWithoutTheProjectFile)
{
    const auto run =
        Run(Action("action.msbuild.execute", {{"BuildFile", "%Dir%/none.proj"}, {"MSBuildVersion", "v4"}}));
    EXPECT_THAT(run, FailsWith("Project file does not exist : " + Folder / "none.proj"));
    // The constructor emptied the file and it is still empty, so the missing project was noticed
    // before the tool was launched.
    EXPECT_THAT(Arguments(), ElementsAre());
    EXPECT_THAT(Prepare(Action("action.msbuild.execute")).Validate(),
                ElementsAre("Project File=Project file has not been set"));
}

struct TProtocolCase {
    const char* Line;
    const char* Logged; ///< "tag:text" lines; empty for nothing.
};

TEST_F(MSBuild, TheLineProtocolLogsGroupsWarningsAndErrors)
{
    // Ignores its arguments and prints the prepared file, so the action reads these lines as if
    // its logger had sent them.
    WriteProgram(Tools.FrameWork() + "/msbuild.exe", "cat " + ShellWord(Tools.Root / "events") + "\n");
    // A tagged line is a bar, two characters, a bar and the text. An unknown tag, numeric or not,
    // gives a notice and then the text, both as warnings; 07 logs nothing. "|10-x" lacks the
    // second bar and "xy" has none, so both are logged whole as information.
    const std::vector<TProtocolCase> cases = {
        {"|10|hello", "Information:hello"},
        {"|11|w", "Warning:w"},
        {"|12|e", "Error:e"},
        {"|07|hidden", ""},
        {"|99|odd", "Warning:WARNING : This message was marked with unknown logging tag 99|Warning:odd"},
        {"|ab|odd", "Warning:WARNING : This message was marked with unknown logging tag ab|Warning:odd"},
        {"xy", "Information:xy"},
        {"|10-x", "Information:|10-x"},
        {"|22|done", "Information:done"},
    };
    for (const TProtocolCase& test : cases) {
        SCOPED_TRACE(test.Line);
        Tools.Root.Write("events", std::string(test.Line) + "\n");
        const auto run = Run(Build({}));
        // Collected tag by tag, not in order of time, and without the two lines that the action
        // writes about its own start.
        QStringList logged;
        for (const auto& [tag, name] :
             {std::pair{TStatusTag::Information, "Information"}, std::pair{TStatusTag::Warning, "Warning"},
              std::pair{TStatusTag::Error, "Error"}})
            for (const QString& line : run.Lines(tag))
                if (!line.startsWith("Using : ") && !line.startsWith("Working Folder : "))
                    logged.append(name + (':' + line));
        EXPECT_EQ(logged.join('|'), test.Logged);
    }

    // Groups nest, and those left open when the tool ends are closed.
    Tools.Root.Write("events", "|13|outer\n|14|inner\n|19|\n|14|second\n|11|w\n");
    // The |19| line closes "inner", so "second" opens inside "outer", and both are still open when
    // the output ends.
    const auto run = Run(Build({}));
    ASSERT_THAT(run, Succeeds());
    EXPECT_THAT(run.Groups(), testing::IsSupersetOf(QStringList{"outer", "inner", "second"}));
    EXPECT_THAT(Metrics(run), ElementsAre("Warnings=1", "Errors=0"));
}

TEST_F(MSBuild, WithoutItsLoggerXBuildFailsSilently)
{
    // The logger of version 3.5 is not built here.
    const TScratchFolder config{{"DotNetConfig.xml", R"(<DotNetConfig>
  <Framework version="v3.5" integer="35"><Directory>4.5</Directory><CLRVersion>v2.0.50727</CLRVersion></Framework>
  <Framework version="v4.0" integer="40"><Directory>4.5</Directory><CLRVersion>v4.0.30319</CLRVersion></Framework>
</DotNetConfig>)"}};
    // Both versions point at the folder 4.5, so v35 finds the same program, and only the logger's
    // file name differs.
    const TFrameWorkList list(config / "DotNetConfig.xml");
    const auto run = Run(Build({{"MSBuildVersion", "v35"}}));
    EXPECT_TRUE(run.Failed());
    EXPECT_THAT(Arguments(), testing::Contains(testing::Truly([](const QString& argument) {
                    return argument.endsWith("/Quellbrook.MSBuild.Logging.v3.5.dll");
                })));
    EXPECT_THAT(run.Errors(), Not(HasText("returned")));
    // The run fails although no error was counted, so failure cannot be read from the metrics
    // alone.
    EXPECT_THAT(Metrics(run), ElementsAre("Warnings=0", "Errors=0"));
}

TEST(MSBuildLocator, NamesVersionsAndFindsStudioInstallationsByVariable)
{
    EXPECT_EQ(TMSBuildLocator::GetMSBuildVersionFromName("v3.5"), TMSBuildVersion::v35);
    // Names are compared with case: "V3.5" is not recognised and gives v4 instead of v35.
    EXPECT_EQ(TMSBuildLocator::GetMSBuildVersionFromName("V3.5"), TMSBuildVersion::v4);
    EXPECT_EQ(TMSBuildLocator::GetMSBuildVersionName(TMSBuildVersion::v17), "v17.0");
    const QString before = TEnvironment::Value("MSBuild16Path");
    // Set up before the variable is changed, so the old value returns even if a check fails.
    const TFinally restore([&] { TEnvironment::Set("MSBuild16Path", before); });
    TEnvironment::Set("MSBuild16Path", "/opt/ms build");
    EXPECT_EQ(TMSBuildLocator::Locate(TJQDotNetArchitectureVer::ta32, TMSBuildVersion::v16),
              "/opt/ms build/MSBuild.exe");
    // A value that already ends in the program's name, in whatever case, is used as it is; the
    // folder above had "/MSBuild.exe" added.
    TEnvironment::Set("MSBuild16Path", "/opt/x/MSBUILD.EXE");
    // Read anew each time: a variable's answer is never kept.
    EXPECT_EQ(TMSBuildLocator::Locate(TJQDotNetArchitectureVer::ta32, TMSBuildVersion::v16), "/opt/x/MSBUILD.EXE");
    // The variable answers for 32 bits only, so the 64-bit request comes back empty.
    EXPECT_EQ(TMSBuildLocator::Locate(TJQDotNetArchitectureVer::ta64, TMSBuildVersion::v16), "");

    const auto key = TRegistryKey::Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\MSBuild\\14.0");
    const TFinally removeKey([&] { key.Delete(); });
    key.WriteString("MSBuildOverrideTasksPath", "/opt/msbuild14");
    EXPECT_EQ(TMSBuildLocator::Locate(TJQDotNetArchitectureVer::ta64, TMSBuildVersion::v14),
              "/opt/msbuild14/msbuild.exe");
    // Unlike the variable, an answer from the key store is kept for the process, so the changed
    // key has no effect on the second call.
    key.WriteString("MSBuildOverrideTasksPath", "/elsewhere");
    EXPECT_EQ(TMSBuildLocator::Locate(TJQDotNetArchitectureVer::ta64, TMSBuildVersion::v14),
              "/opt/msbuild14/msbuild.exe");
}

} // namespace
} // namespace Quillax::Test
