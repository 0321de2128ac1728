#include "Platform/Files/FileStatus.h"
#include "Platform/Files/PathText.h"
#include "Core/Messaging/Messages.h"
#include "PlugIns/DotNetFrameWork/Analysis/FxCopAction.h"
#include "PlugIns/DotNetFrameWork/DotNetTests.h"
#include "PlugIns/DotNetFrameWork/Options/ToolOptions.h"

namespace Quillax::Test {
namespace {

/// Programs under the tools' names that note their arguments, one a line, in "args" beside them. mcs builds them, so
/// they carry the file version that an action may read.
class CarriedTools : public testing::Test {
protected:
    CarriedTools() { UseCarriedActions(); }

    QString Recorder(const QString& name, const QString& fileVersion = "1.0.0.0", int exitCode = 0,
                     const QString& output = {}) const
    {
        const QString source =
            "using System.IO; using System.Reflection;\n[assembly: AssemblyFileVersion(\"" + fileVersion +
            "\")]\nclass R { static int Main(string[] a) { File.WriteAllLines(Path.Combine("
            "Path.GetDirectoryName(typeof(R).Assembly.Location), \"args\"), a); System.Console.WriteLine(\"" +
            output + "\"); return " + QString::number(exitCode) + "; } }\n";
        const QString folder = fileVersion + "-" + QString::number(exitCode);
        Folder.Write(folder + "/r.cs", source.toStdString());
        ShellOutput("cd " + ShellWord(Folder / folder) + " && mcs -nologo -out:" + ShellWord(name) + " r.cs");
        return Folder / folder + '/' + name;
    }

    QStringList Arguments(const QString& tool) const
    {
        const QString args = ExtractFilePath(tool) + "args";
        return FileExists(args) ? QString::fromStdString(Folder.Read(args.mid(Folder.Path().size() + 1)))
                                      .split('\n', Qt::SkipEmptyParts)
                                : QStringList();
    }

    const TScratchFolder Folder{{"project.build", "<project/>"}};
};

TEST_F(CarriedTools, NAntGetsEachPropertyAsOneArgumentAndTheFrameworkSwitchOfItsVersion)
{
    const auto options = NAntOptions();
    const TFinally restore([&] { options->NAntLocation.clear(); });
    for (const auto& [version, frameworkSwitch] :
         {std::pair{"0.86.0.0", "-targetframework:net-2.0"}, std::pair{"0.84.0.0", "-defaultframework:net-2.0"}}) {
        SCOPED_TRACE(version);
        options->NAntLocation = Recorder("nant.exe", version);
        const auto run = RunActions(Action(
            "action.nant.execute", {{"BuildFile", Folder / "project.build"},
                                    {"Framework", "net-2.0"},
                                    {"Properties", "msg=hello world\nq=say \"hi\"\nu=\"as typed\"\n =skipped\nmsg=x"},
                                    {"IndentLevel", "i2"},
                                    {"LogLevel", "llVerbose"},
                                    {"Targets", "build test"}}));
        ASSERT_THAT(run, Succeeds());
        EXPECT_THAT(Arguments(options->NAntLocation),
                    ElementsAre("-verbose", "-buildfile:" + Folder / "project.build", frameworkSwitch,
                                "-D:msg=hello world", "-D:q=say \"hi\"", "-D:u=as typed", "-indent:2", "build",
                                "test"));
    }
    options->NAntLocation = Folder / "none/nant.exe";
    EXPECT_THAT(RunActions(Action("action.nant.execute", {{"BuildFile", Folder / "project.build"}})),
                FailsWith("not found, check location in Options"));
    options->NAntLocation.clear();
    EXPECT_THAT(Prepare(Action("action.nant.execute")).Validate(),
                ElementsAre("NAnt Options=Path to nant.exe not defined", "Build File=Build file has not been set"));
}

TEST_F(CarriedTools, FxCopResolvesItsFolderReportsItsExitBitsAndStartsNothingHalfBuilt)
{
    const auto options = FxCopOptions();
    const TFinally restore([&] { options->SetFxCopExe({}); });
    options->SetFxCopExe(Recorder("FxCopCmd.exe", "1.0.0.0", 0, "Messages  : 12 found"));
    const QString folder = ExtractFilePath(options->GetFxCopExe());
    const auto run =
        Prepare(Password("Secret", "hush"), Action("action.fxcop", {{"Targets", "a.dll,\"b c.dll\""},
                                                                    {"Rules", "$(FxCopDir)\\Rules"},
                                                                    {"AdditionalCommandLineArgs", "/key:%Secret%"}}))
            .Run();
    ASSERT_THAT(run, Succeeds());
    EXPECT_THAT(Arguments(options->GetFxCopExe()),
                ElementsAre("/f:a.dll", "/f:b c.dll", "/r:" + folder + "\\Rules", "/c", "/key:hush"));
    EXPECT_THAT(run.Transcript(), Not(HasText("hush")));
    std::vector<int> messages;
    for (const auto& metric : run.Records<TCoreMetricsDataMessage>())
        messages.push_back(metric.IntValue);
    EXPECT_THAT(messages, ElementsAre(12));

    options->SetFxCopExe(Recorder("FxCopCmd.exe", "1.0.0.0", 0x14));
    const auto failed = RunActions(Action("action.fxcop", {{"Targets", "a.dll"}, {"Rules", "r.dll"}}));
    EXPECT_TRUE(failed.Failed());
    EXPECT_THAT(failed.Errors().split('\n'),
                testing::IsSupersetOf(QStringList{"FXCOP ERROR(S):", "Could not load the project file",
                                                  "Could not load a rules library"}));
    Folder.Write("1.0.0.0-20/args", "");
    EXPECT_TRUE(RunActions(Action("action.fxcop", {{"Targets", "a.dll"}, {"Rules", "%Missing%"}})).Failed());
    EXPECT_THAT(Arguments(options->GetFxCopExe()), ElementsAre());
}

TEST_F(CarriedTools, AStoppedFxCopSaysSoAndNamesNoExitBits)
{
    const auto options = FxCopOptions();
    const TFinally restore([&] { options->SetFxCopExe({}); });
    WriteScript(Folder, "hang/FxCopCmd.exe", "#!/bin/sh\nexec sleep 600\n");
    options->SetFxCopExe(Folder / "hang/FxCopCmd.exe");
    auto run = Prepare(Action("action.fxcop", {{"Targets", "a.dll"}, {"Rules", "r.dll"}}));
    run.Start().AwaitLine("Calling FxCop").Terminate();
    EXPECT_THAT(run, FailsWith("Process was terminated."));
    EXPECT_THAT(run.Errors(), Not(HasText("FXCOP ERROR(S):")));
}

TEST_F(CarriedTools, ObfuscatorsBuildTheirLinesAndKeepThePassPhraseSecret)
{
    const auto dotfuscator = DotfuscatorOptions();
    const auto demeanor = DemeanorOptions();
    const auto xenoCode = XenoCodeOptions();
    const TFinally restore([&] {
        dotfuscator->DotfuscatorExe.clear();
        demeanor->DemeanorExe.clear();
        xenoCode->SetXenoCodeExe(TXenoCodeVersion::XenoCode2004, {});
        xenoCode->SetXenoCodeExe(TXenoCodeVersion::XenoCode2007, {});
    });
    Folder.Write("app.xml", "<config/>");
    dotfuscator->DotfuscatorExe = Recorder("Dotfuscator.exe", "1.0.0.0", 5);
    const auto dotfuscated = RunActions(Action(
        "action.dotfuscator.execute", {{"ConfigurationFile", Folder / "app.xml"}, {"Properties", "a=1\nb=two words"}}));
    EXPECT_THAT(dotfuscated, FailsWith("Return value is: $00000005"));
    EXPECT_THAT(Arguments(dotfuscator->DotfuscatorExe), ElementsAre("/p=a=1,b=two words", Folder / "app.xml"));

    demeanor->DemeanorExe = Recorder("Demeanor.exe");
    ASSERT_THAT(RunActions(Action("action.demeanor.execute",
                                  {{"AssemblyName", Folder / "a.dll"},
                                   {"ObfuscateCategories", "[dcEnumerations,dcEvents,dcMethods,dcParameters,"
                                                           "dcProperties,dcTypes]"}})),
                Succeeds());
    EXPECT_THAT(Arguments(demeanor->DemeanorExe),
                ElementsAre("/names:alpha", "/noFields", "/noResources", Folder / "a.dll"));

    xenoCode->SetXenoCodeExe(TXenoCodeVersion::XenoCode2007, Recorder("xbuild.exe"));
    auto xeno = Prepare(Action("action.xenocode.execute", {{"ConfigFile", Folder / "app.xml"},
                                                           {"XenoCodeVersion", "XenoCode2007"},
                                                           {"OutputFolder", Folder / "out"},
                                                           {"Preset", "xpcSize"},
                                                           {"PassPhrase", "open sesame"}}));
    xeno.Run();
    ASSERT_THAT(xeno, Succeeds());
    EXPECT_THAT(Arguments(xenoCode->GetXenoCodeExe(TXenoCodeVersion::XenoCode2007)),
                ElementsAre(Folder / "app.xml", "/o", Folder / "out", "/p", "size", "/passphrase", "open sesame"));
    EXPECT_THAT(xeno.Transcript(), Not(HasText("sesame")));
    xeno.SaveAs(Folder / "saved.ovp5");
    EXPECT_THAT(QString::fromStdString(Folder.Read("saved.ovp5")), Not(HasText("sesame")));

    xenoCode->SetXenoCodeExe(TXenoCodeVersion::XenoCode2004, Recorder("xc.exe"));
    EXPECT_THAT(RunActions(Action(
                    "action.xenocode.execute",
                    {{"ConfigFile", Folder / "app.xml"}, {"XenoCodeVersion", "XenoCode2004"}, {"Preset", "xpcSize"}})),
                FailsWith("Size preset not applicable for XenoCode 2004"));
    EXPECT_THAT(Prepare(Action("action.xenocode.execute", {{"ConfigFile", "x"}, {"PathPrefix", "a"}})).Validate(),
                testing::Contains("Path Replacement=You must specify a path replacement pattern if you specify a path "
                                  "prefix pattern"));
}

TEST_F(CarriedTools, NDocPassesAssembliesAndFilledDocumenterPropertiesAndFailsOnABadSummariesFile)
{
    const auto options = NDocOptions();
    const TFinally restore([&] { options->NDocLocation.clear(); });
    options->NDocLocation = Recorder("NDocConsole.exe");
    const auto documenter = [](const QString& summaries) {
        return Action("action.ndoc.execute", {{"NDocMode", "ndocAssemblies"},
                                              {"Assemblies", "a.dll=a.xml\nb.dll="},
                                              {"Documenter", "docMSDN"},
                                              {"MSDNProps", "OutputDirectory=out dir\nTitle="},
                                              {"NamespaceSummFile", summaries}});
    };
    ASSERT_THAT(RunActions(documenter("ns.txt")), Succeeds());
    EXPECT_THAT(Arguments(options->NDocLocation),
                ElementsAre("a.dll,a.xml", "b.dll", "-documenter=MSDN", "-OutputDirectory=out dir",
                            "-namespacesummaries=ns.txt"));
    Folder.Write("1.0.0.0-0/args", "");
    EXPECT_TRUE(RunActions(documenter("%Missing%")).Failed());
    EXPECT_THAT(Arguments(options->NDocLocation), ElementsAre());

    const auto run = Prepare(Action("action.ndoc.execute"));
    EXPECT_EQ(run.Property("HtmlHelp2Props").count("="), 46);
}

TEST(FxCopExitCode, NamesEachBitInOrder)
{
    EXPECT_THAT(FxCopExitMessages(0x1000301), ElementsAre("No analysis performed", "Initialization error",
                                                          "Assembly reference error", "Unknown error"));
    EXPECT_THAT(FxCopExitMessages(0x400), ElementsAre());
}

} // namespace
} // namespace Quillax::Test
