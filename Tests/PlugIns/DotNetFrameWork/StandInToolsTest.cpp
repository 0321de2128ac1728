#include "Platform/Files/KnownFolders.h"
#include "Platform/Files/PathText.h"
#include "PlugIns/DotNetFrameWork/DotNetTests.h"
#include "PlugIns/DotNetFrameWork/Sandcastle/SandCastleOptions.h"

namespace Quillax::Test {
namespace {

/// One run of a tool that Debian lacks: what the tool must get, and where.
struct TToolCase {
    const char* Label;
    TNode Node;
    const char* Tool;
    bool InSDK;
    // Each argument is followed by a bar, so "/appname:My App|" is one argument with a space in
    // it, not two.
    QString Arguments; ///< With "@" for the scratch folder.
    QString Folder;    ///< Likewise; "." for the test's current folder.
};

class StandInTools : public testing::Test {
protected:
    // Works on a copy because replace() changes the string it is called on. With a root of /tmp/x,
    // "@/app dir" becomes "/tmp/x/app dir".
    QString Here(const QString& text) const { return QString(text).replace("@", Tools.Root.Path()); }

    /// From the current folder to the scratch folder: a relative path with folders in it.
    QString Relative(const QString& name) const { return RelativePath(Tools.Root / name, CurrentFolder()); }

    // The test framework builds a new fixture for each test, so every test starts with its own set
    // of tool folders.
    TToolFolders Tools;
};

TEST_F(StandInTools, EachToolGetsTheCommandLineAndFolderItsActionBuilds)
{
    // The spaces in folder and file names make a path that is split or badly quoted show up as
    // extra arguments.
    Tools.Root.Write("app dir/a b.dll", "");
    // Written so that the folder exists, as some rows use it as the working folder.
    Tools.Root.Write("out dir/.keep", "");
    // Some rows pin rules that are easy to miss. Relative paths for regsvcs and ngen install reach
    // the tool as absolute ones, and the folder of the file becomes the working folder. For
    // tlbimp, "lib.dll" with resource 2 becomes "lib.dll\2", and the empty line between the
    // references gives no argument. For mage, the trailing slash of the files path is dropped. A
    // queued ngen install passes "/queue:3", but uninstall and update pass plain "/queue".
    const std::vector<TToolCase> cases = {
        {"regasm",
         Action("action.dotnet.regasm", {{"AssemblyPath", Tools.Root / "app dir/a b.dll"},
                                         {"RegAsmMode", "asmGenAndRegTLB"},
                                         {"ExportToTLB", Tools.Root / "out dir/a b.tlb"},
                                         {"Codebase", true},
                                         {"NoLogo", true}}),
         "Regasm.exe", false, "@/app dir/a b.dll|/tlb:@/out dir/a b.tlb|/codebase|/nologo|", "@/fw dir/4.5"},
        {"regsvcs, relative",
         Action("action.dotnet.regsvcs.execute",
                {{"AssemblyFile", Relative("app dir/a b.dll")}, {"AppName", "My App"}, {"QuietMode", true}}),
         "regsvcs.exe", false, "/fc|/appname:My App|/reconfig|/q|@/app dir/a b.dll|", "@/app dir"},
        {"regsvcs, uninstall",
         Action("action.dotnet.regsvcs.execute", {{"AssemblyFile", Tools.Root / "app dir/a b.dll"},
                                                  {"CreateMode", "raUninstall"},
                                                  {"NoReconfigure", true}}),
         "regsvcs.exe", false, "/u|@/app dir/a b.dll|", "@/app dir"},
        {"aspnet_regiis",
         Action("action.dotnet.aspnet.iis",
                {{"Options", "-s W3SVC/1/ROOT\n-norestart"}, {"StartDir", Tools.Root / "out dir"}}),
         "Aspnet_regiis.exe", false, "-s|W3SVC/1/ROOT|-norestart|", "@/out dir"},
        {"aspnet_compiler",
         Action("action.dotnet.asp.net.compiler", {{"UseTargetDir", true},
                                                   {"TargetDirPath", Tools.Root / "out dir"},
                                                   {"FullRebuild", true},
                                                   {"UseStrongName", "snKeyContainer"},
                                                   {"KeyContainerName", "the keys"},
                                                   {"DelaySigning", true},
                                                   {"StartingDirectory", Tools.Root / "app dir"}}),
         "aspnet_compiler.exe", false, "-v|/|@/out dir|-keycontainer|the keys|-delaySign|", "@/app dir"},
        {"tlbexp",
         Action("action.dotnet.tlb.export",
                {{"AssemblyName", Tools.Root / "app dir/a b.dll"}, {"OutputFile", "x y.tlb"}, {"Silent", true}}),
         "TLBExp.exe", true, "@/app dir/a b.dll|/out:x y.tlb|/silent|", "@/the sdk"},
        {"tlbimp",
         Action("action.dotnet.tlb.import", {{"TypeLibraryName", "lib.dll"},
                                             {"ResourceID", "2"},
                                             {"AssemblyOutFile", "o u t.dll"},
                                             {"References", "r 1.dll\n\nr2.dll"},
                                             {"Transform", true},
                                             {"StrictRef", true}}),
         "TLBImp.exe", true,
         "lib.dll\\2|/out:o u t.dll|/reference:r 1.dll|/reference:r2.dll|/transform:DispRet|/strictref|", "@/the sdk"},
        {"mage",
         Action("action.dotnet.mage", {{"ProjectPath", Tools.Root / "app dir"},
                                       {"ProjectName", "My App"},
                                       {"ApplicationFilesPath", Tools.Root / "app dir/"},
                                       {"Certificate", "c.pfx"},
                                       {"CertPassword", "s3 cret"},
                                       {"TrustLevel", "intranet"}}),
         "mage.exe", true,
         "-New|Application|-Name|My App|-CertFile|c.pfx|-Password|s3 cret|-TrustLevel|intranet|-FromDirectory|@/app dir|",
         "@/app dir"},
        {"ngen install, relative",
         Action("action.dotnet.ngen.install", {{"AssemblyPath", Relative("app dir/a b.dll")}, {"Queued", true}}),
         "ngen.exe", false, "install|@/app dir/a b.dll|/queue:3|", "@/app dir"},
        {"ngen uninstall",
         Action("action.dotnet.ngen.uninstall",
                {{"AssemblyName", "My.Lib, Version=2.1.0"}, {"UseAssemblyName", true}, {"Queued", true}}),
         "ngen.exe", false, "uninstall|My.Lib, Version=2.1.0|/queue|", "."},
        {"ngen update", Action("action.dotnet.ngen.update", {{"Queued", true}, {"Verbose", true}}), "ngen.exe", false,
         "update|/queue|/verbose|", "."},
        // What Mono's own tools lack.
        {"resgen class file",
         Action("action.dotnet.resgen", {{"CreateClassFile", true},
                                         {"ClassLanguage", "C#"},
                                         {"ClassFileName", "Res.cs"},
                                         {"IsPublicClass", true},
                                         {"TypeAssemblyFileName", "t y.dll"},
                                         {"InputFiles", "in put.txt"},
                                         {"OutputFile", "out.resources"},
                                         {"WorkingDirectory", Tools.Root / "app dir"}}),
         "resgen.exe", true, "/str:C#,,,Res.cs|/publicClass|/r:t y.dll|in put.txt|out.resources|", "@/app dir"},
        {"resgen namespace only",
         Action("action.dotnet.resgen", {{"CreateClassFile", true},
                                         {"ClassLanguage", "VisualBasic"},
                                         {"Namespace", "My.Space"},
                                         {"InputFiles", "a.txt"}}),
         "resgen.exe", true, "/str:VisualBasic,My.Space|a.txt|", "."},
        {"ilasm resources",
         Action("action.dotnet.msil.assember", {{"SourceFile", "a.il\n\nb c.il"},
                                                {"ResourceFile", "r.res"},
                                                {"OutputFile", "o.dll"},
                                                {"BuildDLL", true},
                                                {"Debug", true},
                                                {"OverrideFileAlignment", true},
                                                {"FileAlignment", 512}}),
         "ilasm.exe", false, "/alignment=512|/debug|/dll|/res:r.res|/output:o.dll|a.il|b c.il|", "@/fw dir/4.5"},
        {"sn to the clipboard",
         Action("action.dotnet.sn.publickey.extract",
                {{"FromKeyFile", "k.snk"}, {"ExtractToType", "extractToClipboard"}}),
         "sn.exe", true, "-o|k.snk|", "@/the sdk"},
        {"sn resign from a container",
         Action("action.dotnet.sn.resign", {{"Assembly", "a b.dll"}, {"UseKeyFile", false}, {"Container", "Keys"}}),
         "sn.exe", true, "-Rc|a b.dll|Keys|", "@/the sdk"},
        {"gac download cache", Action("action.dotnet.gac.list", {{"DeleteDownloadCache", true}}), "gacutil.exe", true,
         "/cdl|", "@/the sdk"},
    };
    // The rows share one fixture, so tools placed by earlier rows stay in their folders; the tool
    // name in the expected call shows that the right one ran.
    for (const TToolCase& test : cases) {
        SCOPED_TRACE(test.Label);
        Tools.Add(test.InSDK ? Tools.SDK() : Tools.FrameWork(), test.Tool);
        const auto run = RunActions(test.Node);
        EXPECT_THAT(run, Succeeds());
        // Only a lone "." stands for the current folder; everything else goes through Here, which
        // puts the scratch folder in place of "@".
        const QString folder = test.Folder == "." ? CurrentFolder() : Here(test.Folder);
        // Compares the whole call, so the order of the arguments counts as well. The last row
        // expects "gacutil.exe|/cdl|" and the SDK folder.
        EXPECT_EQ(Tools.LastCall(), QStringList({test.Tool + QString("|") + Here(test.Arguments), folder}));
        // The mage row expects this password in clear on the command line, yet it must not show up
        // in what the run reports.
        EXPECT_FALSE(run.Transcript().contains("s3 cret"));
    }
}

// The order of the steps matters: the first run expects that no tool path is known, so it has to
// come before the setters. Later runs of the same action find the tool and get further.
TEST_F(StandInTools, SandcastleToolsComeFromTheOptionsAndWorkBesideTheirFile)
{
    // Nothing is installed below the program files, so no tool is known.
    EXPECT_THAT(RunActions(Action("action.sandcastle.buildassembler", {{"ManifestFile", "m"}, {"ConfigFile", "c"}})),
                FailsWith("Target executable not specified."));

    // The folder has to exist because all three tools are expected to run in it.
    Tools.Root.Write("doc dir/c.config", "");
    for (const char* tool : {"MRefBuilder.exe", "BuildAssembler.exe", "XslTransform.exe"})
        Tools.Add(Tools.Root / "tools", tool);
    const auto options = SandCastleOptions();
    // Stops the test here, as the lines below use the pointer without a further check.
    ASSERT_NE(options, nullptr);
    options->SetMRefBuilderPath(Tools.Root / "tools/MRefBuilder.exe");
    options->SetBuildAssemblerPath(Tools.Root / "tools/BuildAssembler.exe");
    options->SetXslTransformPath(Tools.Root / "tools/XslTransform.exe");
    // Empties the three paths on leaving the test, by whatever route. Left set, they would go on
    // pointing into a scratch folder that belongs to this test alone.
    const TFinally clear([&] {
        // Member pointers let one loop call the three setters, each with an empty value.
        for (auto setter : {&IJQSandCastleOptions::SetMRefBuilderPath, &IJQSandCastleOptions::SetBuildAssemblerPath,
                            &IJQSandCastleOptions::SetXslTransformPath})
            ((*options).*setter)({});
    });

    // The middle line of the assemblies expands to nothing and must vanish without leaving an
    // empty argument, so three lines give two: "a b.dll" and "c.dll". The relative output path is
    // made absolute, and its folder becomes the working folder.
    EXPECT_THAT(RunActions(Action("action.sandcastle.mrefbuilder", {{"Assemblies", "a b.dll\n$(Missing)\nc.dll"},
                                                                    {"DependencyAssemblies", "d.dll"},
                                                                    {"OutputFile", Relative("doc dir/r.xml")}})),
                Succeeds());
    EXPECT_EQ(Tools.LastCall(),
              QStringList({Here("MRefBuilder.exe|a b.dll|c.dll|/dep:d.dll|/out:@/doc dir/r.xml|/internal-|"),
                           Here("@/doc dir")}));

    // With "None" as the file set there are no assemblies to pass. The run still succeeds, and the
    // tool gets just the output file and the fixed switch.
    EXPECT_THAT(RunActions(Action("action.sandcastle.mrefbuilder", {{"UseInputFileSet", true},
                                                                    {"InputFileSetName", "None"},
                                                                    {"OutputFile", Tools.Root / "doc dir/r.xml"}})),
                Succeeds());
    EXPECT_EQ(Tools.LastCall()[0], Here("MRefBuilder.exe|/out:@/doc dir/r.xml|/internal-|"));

    // The working folder follows the configuration file, not the manifest, which is passed on as
    // written.
    EXPECT_THAT(RunActions(Action("action.sandcastle.buildassembler",
                                  {{"ManifestFile", "m.xml"}, {"ConfigFile", Relative("doc dir/c.config")}})),
                Succeeds());
    EXPECT_EQ(Tools.LastCall(),
              QStringList({Here("BuildAssembler.exe|m.xml|/config:@/doc dir/c.config|"), Here("@/doc dir")}));
    // The tool is known by now, so this failure is about the empty configuration and not about the
    // executable as in the first run.
    EXPECT_THAT(RunActions(Action("action.sandcastle.buildassembler", {{"ManifestFile", "m.xml"}})),
                FailsWith("Configuration is empty"));

    // Each line of the transforms becomes its own /xsl argument, in the given order. The input
    // file is made absolute and supplies the working folder, while the output name stays as
    // written.
    EXPECT_THAT(RunActions(Action("action.sandcastle.xsltransform", {{"TransformFiles", "a.xsl\nb c.xsl"},
                                                                     {"InputFile", Relative("doc dir/in.xml")},
                                                                     {"Arguments", "key=value"},
                                                                     {"OutputFile", "o.xml"}})),
                Succeeds());
    EXPECT_EQ(Tools.LastCall(),
              QStringList({Here("XslTransform.exe|/xsl:a.xsl|/xsl:b c.xsl|@/doc dir/in.xml|/arg:key=value|/out:o.xml|"),
                           Here("@/doc dir")}));
}

// Tools.Add takes an optional script as its last argument. Adding a tool under the same name again
// gives it new behaviour, so each run depends on the Add just before it.
TEST_F(StandInTools, OutputAndExpansionsThatFailTheRunDespiteExitCodeZero)
{
    // The script ends with exit code zero, so only the printed text can make the run fail. The
    // expected "returned : 0" confirms that the code itself was good.
    Tools.Add(Tools.FrameWork(), "Aspnet_regiis.exe", "echo 'ASP.NET REGISTRATION OPTIONS'");
    EXPECT_THAT(RunActions(Action("action.dotnet.aspnet.iis", {{"StartDir", Tools.Root.Path()}})),
                FailsWith("returned : 0"));
    // Any text on the error stream is enough here, even with exit code zero.
    Tools.Add(Tools.FrameWork(), "Aspnet_regiis.exe", "echo oops >&2");
    EXPECT_TRUE(RunActions(Action("action.dotnet.aspnet.iis", {{"StartDir", Tools.Root.Path()}})).Failed());

    // A blank working folder is reported, and the tool runs all the same.
    Tools.Add(Tools.FrameWork(), "Aspnet_regiis.exe");
    // No StartDir is given, which is what makes the folder blank.
    const auto blank = RunActions(Action("action.dotnet.aspnet.iis"));
    EXPECT_THAT(blank.Warnings(), HasText("Warning: working directory is blank"));
    // Nothing after the bar means that the tool got no arguments. Only the first item is compared,
    // so the folder it ran in is left open.
    EXPECT_EQ(Tools.LastCall()[0], "Aspnet_regiis.exe|");

    Tools.Add(Tools.SDK(), "mage.exe", "echo 'Unrecognized command line argument -x'");
    // Kept in a variable because it is run again below with a certificate added.
    const TNode mage = Action("action.dotnet.mage", {{"ProjectPath", Tools.Root.Path()},
                                                     {"ProjectName", "P"},
                                                     {"ManifestType", "mmUpdate"},
                                                     {"UpdateTarget", "a.manifest"},
                                                     {"CertPassword", "pw!"}});
    const auto unrecognised = RunActions(mage);
    EXPECT_TRUE(unrecognised.Failed());
    // The log keeps the command line readable but shows "****" for the password. The next check
    // then covers the whole transcript.
    EXPECT_THAT(unrecognised.Log(), HasText("-Update \"a.manifest\" -Name \"P\" -Password \"****\""));
    EXPECT_FALSE(unrecognised.Transcript().contains("pw!"));

    // With the tool in place, the two failures below come from the paths of the actions and not
    // from an executable that cannot be found.
    Tools.Add(Tools.FrameWork(), "ngen.exe");
    EXPECT_THAT(RunActions(Action("action.dotnet.ngen.install")), FailsWith("Assembly Path could not be expanded."));
    EXPECT_THAT(
        RunActions(Action("action.dotnet.ngen.uninstall", {{"AssemblyPath", "a.dll"}, {"UseExecConfig", true}})),
        FailsWith("Exe Config Path is invalid."));

    // Earlier runs may have left this file behind. Without removing it first, the check at the end
    // could not tell whether this last run started a tool.
    std::remove((Tools.Root / "call").toLocal8Bit());
    // The certificate holds an expression that cannot be expanded. The run has to stop there,
    // before mage starts, instead of passing on a broken or empty argument.
    const auto badCertificate = RunActions(mage.Set("Certificate", "$(1/0"));
    EXPECT_THAT(badCertificate, FailsWith("Error expanding Certificate"));
    EXPECT_FALSE(Tools.Root.Exists("call"));
}

TEST_F(StandInTools, ValidationNamesWhatIsMissing)
{
    // Each pair holds an action and the problems expected of it, as "field=message" and in the
    // order reported. An empty list, as for the compiler with an empty virtual folder, means that
    // validation must find nothing.
    const std::vector<std::pair<TNode, QStringList>> cases = {
        {Action("action.dotnet.gac.install", {{"UseListFile", true}}),
         {"List File=Assembly list file has not been set"}},
        {Action("action.dotnet.gac.uninstall"), {"Assembly Name=Assembly name has not been set"}},
        {Action("action.dotnet.regasm", {{"RegAsmMode", "asmGenAndRegTLB"}}),
         {"Assembly=Assembly has not been set", "Type Library File=Type Library file has not been set"}},
        {Action("action.dotnet.regsvcs.execute"), {"Assembly File Name=No Assembly specified to register."}},
        {Action("action.dotnet.aspnet.iis"), {"Working folder=Working folder has not been set"}},
        {Action("action.dotnet.asp.net.compiler", {{"VirtualDirPath", ""}}), {}},
        {Action("action.dotnet.sn.publickey.extract",
                {{"ExtractFromType", "extractFromContainer"}, {"ExtractToType", "extractToCSV"}}),
         {"Container=Container has not been set", "CSV File=Extract to CSV filename has not been set"}},
        {Action("action.dotnet.tlb.import"),
         {"Type Library name=Type Library name has not been set",
          "Assembly=Assembly output filename has not been set"}},
        {Action("action.dotnet.mage", {{"ManifestType", "mmDeployment"}, {"CertPassword", "x"}}),
         {"Project Path=Project path is not set", "Project Name=Project name is not set",
          "Application Manifest Path=Path not set", "Certificate Password=A Certificate has not been set"}},
        {Action("action.dotnet.resgen", {{"CreateClassFile", true}, {"InputFiles", "a\nb"}}),
         {"Input Files=Creating Strongly-Typed Class Files is only allowed with a single input file"}},
        {Action("action.dotnet.msil.assember"), {"Source File(s)=No source file specified."}},
        {Action("action.sandcastle.xsltransform"),
         {"Output File=An output file must be specified", "Input File=An input file must be specified",
          "Transform Files=One or more transform files need to be specified"}},
    };
    for (const auto& [action, problems] : cases) {
        SCOPED_TRACE(action.StoredName().toStdString());
        QStringList found;
        // Keeps the last two parts between equals signs, so "X=Working folder=Working folder has
        // not been set" loses its "X=". The texts in the table therefore must not hold a second
        // equals sign.
        for (const QString& line : Prepare(action).Validate())
            found.append(line.section(u'=', -2));
        EXPECT_EQ(found, problems);
    }
    // Container and CSV file are both filled in here, unlike in the table, so what is refused is
    // the combination of the two and not an empty field.
    EXPECT_THAT(RunActions(Action("action.dotnet.sn.publickey.extract", {{"FromContainer", "c"},
                                                                         {"ExtractFromType", "extractFromContainer"},
                                                                         {"ExtractToType", "extractToCSV"},
                                                                         {"ToCSV", "k.csv"}})),
                FailsWith("The options for the infile and outfile are not valid"));
}

// Follows values with spaces and quotes from the property through the log to the tool. The log
// shows them quoted, while the tool must receive them exactly as entered.
TEST_F(StandInTools, GacGetsEachReferenceValueAsOneArgument)
{
    Tools.Add(Tools.SDK(), "gacutil.exe");
    // Each value needs different care: a space, double quotes inside the text, and an apostrophe
    // that must not be taken for a quote.
    const QString scheme = "UNINSTALL KEY", id = "my \"app\"", description = "The App's reference";
    // The path already carries its own quotes. They must not be doubled or become part of the
    // name: the tool gets plain "a b.dll".
    const auto install = RunActions(Action("action.dotnet.gac.install", {{"AssemblyPath", "\"a b.dll\""},
                                                                         {"Force", true},
                                                                         {"ReferenceCount", true},
                                                                         {"RefScheme", scheme},
                                                                         {"RefID", id},
                                                                         {"RefDescription", description}}));
    EXPECT_THAT(install, Succeeds());
    // The inner quotes are escaped with a backslash in the logged line only; the call checked next
    // has none.
    EXPECT_THAT(install.Log(),
                HasText(R"(Parameters: /f /r "UNINSTALL KEY" "my \"app\"" "The App's reference" /i "a b.dll")"));
    EXPECT_EQ(Tools.LastCall()[0], "gacutil.exe|/f|/r|" + scheme + '|' + id + '|' + description + "|/i|a b.dll|");
    // SDK() may end in a delimiter, but the working folder is reported without one.
    EXPECT_EQ(Tools.LastCall()[1], ExcludeTrailingPathDelimiter(Tools.SDK()));

    // With both ways of naming an assembly switched on, the list file wins and gives "/ul" with
    // the file name.
    EXPECT_THAT(RunActions(Action("action.dotnet.gac.uninstall",
                                  {{"UseListFile", true}, {"UseAssemblyPath", true}, {"AssemblyListFile", "l.txt"}})),
                Succeeds());
    EXPECT_EQ(Tools.LastCall()[0], "gacutil.exe|/ul|l.txt|");
    // Force and reference count are set but must not add anything to a listing.
    EXPECT_THAT(RunActions(Action("action.dotnet.gac.list", {{"Force", true}, {"ReferenceCount", true}})), Succeeds());
    EXPECT_EQ(Tools.LastCall()[0], "gacutil.exe|/ldl|");
    // The tool is still in place, so these last two runs fail because of a required value that is
    // empty: the list file, then the scheme that a reference count needs.
    EXPECT_THAT(RunActions(Action("action.dotnet.gac.install", {{"UseListFile", true}})),
                FailsWith("Assembly Listfile is empty"));
    EXPECT_THAT(RunActions(Action("action.dotnet.gac.install", {{"AssemblyPath", "a.dll"}, {"ReferenceCount", true}})),
                FailsWith("Scheme is empty"));
}

} // namespace
} // namespace Quillax::Test
