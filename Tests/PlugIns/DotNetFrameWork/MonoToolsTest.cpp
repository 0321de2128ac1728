/*
 * Runs the strong-name, linking, assembly-cache, assembler and resource actions against the Mono
 * tools of the machine, then checks what they made with those tools called directly from a shell.
 * The fixture gives a test its own folder and points HOME at it, so keys, containers and caches
 * stay out of the user's own. A test writes its inputs there, hands a chain of actions to
 * RunActions and asserts on the files, the log or a tool's output. Later actions of a chain read
 * the files of earlier ones, so their order matters.
 */
#include "PlugIns/DotNetFrameWork/DotNetTests.h"

namespace Quillax::Test {
namespace {

/// Mono's own tools from the system, found as the framework's and the SDK's; a scratch HOME for sn's containers.
class MonoTools : public testing::Test {
protected:
    // The old HOME is read in the initialiser list, before the body replaces it; read any later,
    // it would be the scratch folder's path.
    MonoTools() : FHome(TEnvironment::Value("HOME"))
    {
        UseCarriedActions();
        TEnvironment::Set("HOME", Folder.Path());
    }
    // The destructor body runs before the members are destroyed, so HOME no longer names the
    // scratch folder when Folder goes.
    ~MonoTools() override { TEnvironment::Set("HOME", FHome); }

    // Completes a short name to the stored one: "sn.verify" becomes "action.dotnet.sn.verify".
    TNode Tool(const QString& storedName, TProperties properties) const
    {
        return Action("action.dotnet." + storedName, std::move(properties));
    }

    const TScratchFolder Folder{{"lib.cs", "public class Greeter { public static string Hello() { return \"hi\"; } }"}};
    const TFrameWorkList Frameworks;

private:
    const QString FHome;
};

TEST_F(MonoTools, SignVerifyExtractAndCacheAnAssembly)
{
    // A module carries no assembly manifest, so it cannot be signed or cached as it is. The al
    // step below turns it into lib.dll and signs that with key.snk.
    ShellOutput("cd " + ShellWord(Folder.Path()) + " && mcs -nologo -target:module -out:lib.netmodule lib.cs");
    const QString key = Folder / "key.snk", lib = Folder / "lib.dll", gac = Folder / "gac";
    // The key pair comes first because al, the re-signing and both extractions read it, and
    // lib.dll must exist before it is verified or installed. The -root parameter keeps the cache
    // in the scratch folder instead of the system's.
    const auto run = RunActions(
        Tool("sn.keypair.generate", {{"OutputFile", key}}),
        Tool("al", {{"Options", "/out:lib.dll /keyfile:key.snk lib.netmodule"}, {"StartDir", Folder.Path()}}),
        Tool("sn.resign", {{"Assembly", lib}, {"KeyFile", key}}), Tool("sn.verify", {{"Assembly", lib}}),
        Tool("sn.publickey.extract", {{"FromKeyFile", key}, {"ToKeyFile", Folder / "public.snk"}}),
        Tool("sn.publickey.extract",
             {{"FromKeyFile", key}, {"ExtractToType", "extractToCSV"}, {"ToCSV", Folder / "key.csv"}}),
        Tool("sn.keypair.install", {{"KeyFile", key}, {"ContainerFile", "TestContainer"}}),
        Tool("gac.install", {{"AssemblyPath", lib}, {"ExtraCmdLineParamsAtEnd", "-root " + ShellWord(gac)}}));
    ASSERT_THAT(run, Succeeds());
    EXPECT_TRUE(Folder.Exists("public.snk"));
    // The pattern wants at least two decimal numbers parted by commas: "7, 12" matches, a lone "7"
    // does not.
    EXPECT_THAT(Folder.Read("key.csv"), testing::ContainsRegex("^[0-9]+(, *[0-9]+)+"));
    EXPECT_THAT(ShellOutput("gacutil -l -root " + ShellWord(gac)), HasText("lib, Version="));
    // Mono keeps containers in the user's configuration, which is a scratch folder here as HOME is.
    const QString configuration = TEnvironment::Value("XDG_CONFIG_HOME");
    // Finding a keypairs directory under either folder is enough; the container's own name is not
    // looked for.
    EXPECT_FALSE(
        ShellOutput("find " + ShellWord(Folder.Path()) + ' ' + ShellWord(configuration) + " -path '*/.mono/keypairs'")
            .isEmpty());

    // FailIfValid turns the outcome round: the assembly is valid, sn exits with 0, and that exit
    // code is what the failure reports.
    EXPECT_THAT(RunActions(Tool("sn.verify", {{"Assembly", lib}, {"FailIfValid", true}})), FailsWith("returned : 0"));
    EXPECT_THAT(RunActions(Tool("gac.uninstall",
                                {{"AssemblyName", "lib"}, {"ExtraCmdLineParamsAtEnd", "-root " + ShellWord(gac)}})),
                Succeeds());
    EXPECT_THAT(ShellOutput("gacutil -l -root " + ShellWord(gac)), Not(HasText("lib, Version=")));
}

TEST_F(MonoTools, AssembleSignedProgramFromTwoSources)
{
    // The call to Other::Say names no other assembly, so it resolves only when both sources are
    // assembled into one program.
    Folder.Write("main.il", ".assembly extern mscorlib {}\n.assembly hello {}\n"
                            ".class public P { .method public static void Main() { .entrypoint "
                            "call void Other::Say() ret } }\n");
    Folder.Write("other.il", ".class public Other { .method public static void Say() { ldstr \"hello\" "
                             "call void [mscorlib]System.Console::WriteLine(string) ret } }\n");
    ShellOutput("sn -q -k " + ShellWord(Folder / "key.snk"));
    // SourceFile holds one path per line, and the blank line between the two must not count as a
    // source.
    const auto run = RunActions(
        Action("action.dotnet.msil.assember", {{"SourceFile", Folder / "main.il" + "\n\n" + Folder / "other.il"},
                                               {"UseKey", true},
                                               {"Key", Folder / "key.snk"},
                                               {"OutputFile", Folder / "hello.exe"},
                                               {"OverrideImageBase", true},
                                               {"ImageBase", 5242880},
                                               {"OverrideImageSubsystem", true},
                                               {"ImageSubsystem", 3}}));
    ASSERT_THAT(run, Succeeds());
    // The log shows that both overrides reached the command line, in decimal as they were given.
    EXPECT_THAT(run.Log(), HasText("/base=5242880 /subsystem=3 /exe /key:"));
    EXPECT_EQ(ShellOutput("mono " + ShellWord(Folder / "hello.exe")).trimmed(), "hello");
    EXPECT_THAT(ShellOutput("sn -v " + ShellWord(Folder / "hello.exe")), HasText("is strongnamed"));
    // Mono's assembler takes /base and /subsystem without applying them, so the header keeps its own image base, and
    // the subsystem matches only because 3, a console program, is its default too. The disassembler prints the
    // header's subsystem field as a directive with the value in four hex digits.
    const QString consoleSubsystemDirective =
        QString(".subsystem %1").arg("0x" + QString::number(3, 16).rightJustified(4, u'0'));
    // For 3 the expected text is ".subsystem 0x0003".
    EXPECT_THAT(ShellOutput("ikdasm " + ShellWord(Folder / "hello.exe")), HasText(consoleSubsystemDirective));
}

TEST_F(MonoTools, CompileResourcesOneOrManyAtOnce)
{
    Folder.Write("a.txt", "Greeting=Hello there\n");
    Folder.Write("b.txt", "X=1\n");
    Folder.Write("c d.txt", "Y=2\n");
    EXPECT_THAT(
        RunActions(Tool("resgen", {{"InputFiles", Folder / "a.txt"}, {"OutputFile", Folder / "App.resources"}})),
        Succeeds());
    // ResourceManager looks up the base name "App" as App.resources inside the assembly, so the
    // output file above needs exactly that name for mcs to embed it under.
    Folder.Write("read.cs", "class R { static void Main() { var m = new System.Resources.ResourceManager(\"App\", "
                            "typeof(R).Assembly); System.Console.WriteLine(m.GetString(\"Greeting\")); } }");
    ShellOutput("cd " + ShellWord(Folder.Path()) + " && mcs -nologo -resource:App.resources read.cs");
    EXPECT_EQ(ShellOutput("mono " + ShellWord(Folder / "read.exe")).trimmed(), "Hello there");

    // With no OutputFile, each result lands beside its input with the extension replaced. The name
    // "c d.txt" shows that a space does not split a path.
    EXPECT_THAT(
        RunActions(Tool("resgen", {{"InputFiles", Folder / "a.txt\n" + Folder / "b.txt\n" + Folder / "c d.txt"}})),
        Succeeds());
    for (const char* made : {"a.resources", "b.resources", "c d.resources"})
        EXPECT_TRUE(Folder.Exists(made)) << made;
}

} // namespace
} // namespace Quillax::Test
