/*
 * Runs the .NET compiler and project-file actions end to end in scratch folders and judges them by
 * their log, metrics, response files and, where Mono builds for real, by the output of the built
 * program. Tests of single compilers share a fixture that adds default properties and resolves
 * %Dir% to the project folder; tests of project files set up their own tools and write the project
 * they load. TToolFolders must be alive before an action runs, since it registers the actions and
 * the key store entries that lead to the tools. The recording programs overwrite one "call" file,
 * so a test that needs an earlier call must save it.
 */
#include "Core/Messaging/Messages.h"
#include "PlugIns/DotNetFrameWork/Compilers/ProjectFileLoader.h"
#include "PlugIns/DotNetFrameWork/DotNetTests.h"

namespace Quillax::Test {
namespace {

/// The framework's C# compiler is Mono's mcs, under the name the action looks for; the others are recording programs.
class Compilers : public testing::Test {
protected:
    // Tools and Folder are declared further down but are initialised before this body runs, so the
    // framework folder already exists when the link and scripts are put into it.
    Compilers()
    {
        // ShellWord is needed because the framework folder lies under "fw dir", whose blank would
        // otherwise split the link's path into two arguments.
        ShellOutput("ln -s /usr/lib/mono/4.5/mcs.exe " + ShellWord(Tools.FrameWork() + "/csc.exe"));
        for (const char* name : {"vbc.exe", "vjc.exe"})
            Tools.Add(Tools.FrameWork(), name);
    }

    // Builds the action node only; the %Dir% in it has no value until Run supplies the variable.
    static TNode CSharp(TProperties properties)
    {
        // Defaults go in front so that a caller's property of the same name comes later and takes
        // effect: CSharpErrorFailsTheActionAndIsCounted passes KeepResponseFile as true, and the
        // file is then there to read. Appending them would turn that round.
        properties.insert(properties.begin(), {{"ProjectDir", "%Dir%"}, {"KeepResponseFile", false}});
        return Action("action.donet.csharp", std::move(properties));
    }

    // The variable is placed before the action so that %Dir% is defined by the time the action
    // expands its properties.
    TTestRun Run(const TNode& action) const { return Prepare(Variable("Dir", Folder.Path()), action).Run(); }

    /// "Category.Name=value" for each metric that the run sent.
    static QStringList Metrics(const TTestRun& run)
    {
        // Records keep the order in which they were sent, so a comparison with ElementsAre also
        // fixes that warnings are reported before errors.
        QStringList metrics;
        for (const auto& metric : run.Records<TCoreMetricsDataMessage>())
            metrics.append(metric.Category + '.' + metric.Name + '=' + QString::number(metric.IntValue));
        return metrics;
    }

    // Declared before Folder, so it is built first and destroyed last. Each test has its own
    // instance, and with it fresh key store entries and programs.
    const TToolFolders Tools;
    // The source is made to exercise several options at once: the unused variable yields exactly
    // one warning, XmlDocument compiles only with the System.Xml reference, and the stream is
    // found only if the resource is embedded under its plain file name. bin/.keep makes the output
    // folder exist beforehand.
    const TScratchFolder Folder{
        {{"My Src/a.cs",
          "class App { static void Main() { int unused;\n"
          "  var s = typeof(App).Assembly.GetManifestResourceStream(\"greeting.txt\");\n"
          "  var doc = new System.Xml.XmlDocument(); doc.LoadXml(\"<a/>\");\n"
          "  System.Console.WriteLine(new System.IO.StreamReader(s).ReadToEnd() + doc.DocumentElement.Name);"
          " } }\n"},
         {"greeting.txt", "hello from the resource "},
         {"bin/.keep", ""}}};
};

TEST_F(Compilers, CSharpBuildsAProgramThatFindsItsResource)
{
    // Paths use backslashes, one has a blank, and the reference list ends in a separator, so the
    // action has to convert, quote and skip the empty item before mcs can build this.
    const auto run = Run(CSharp({{"Files", "My Src\\a.cs"},
                                 {"Target", "Exe"},
                                 {"References", "System.Xml.dll;"},
                                 {"Resources", "greeting.txt"},
                                 {"OutputFile", "bin\\app.exe"}}));
    // An assertion rather than an expectation, because there is no program to run below if the
    // build failed.
    ASSERT_THAT(run, Succeeds());
    // The resource text ends in a blank and the root element of <a/> is named "a", which together
    // give "hello from the resource a". Either a lost resource or a missing reference would change
    // this line.
    EXPECT_EQ(ShellOutput("mono " + ShellWord(Folder / "bin/app.exe")).trimmed(), "hello from the resource a");
    // mcs's own summary and the counted diagnostics agree.
    EXPECT_THAT(run.Log(), HasText("Compilation succeeded - 1 warning(s)"));
    EXPECT_THAT(run.Log(), HasText("warning CS0168"));
    EXPECT_THAT(Metrics(run), ElementsAre("Compiler.Warnings=1", "Compiler.Errors=0"));
    EXPECT_THAT(run.Log(), HasText("Project Compiled OK."));
    // CSharp turned KeepResponseFile off, so the response file has to be gone once the compiler
    // has finished.
    EXPECT_FALSE(Folder.Exists("jqresp.rsp"));
}

// Metrics have to be sent on the failing path too, with a zero for the kind that did not occur.
TEST_F(Compilers, CSharpErrorFailsTheActionAndIsCounted)
{
    // Only the unknown name is wrong here. No Target is given, so the build is a library and the
    // absent Main does not add a second error.
    Folder.Write("bad.cs", "class B { void F() { undefined(); } }\n");
    const auto run = Run(CSharp({{"Files", "bad.cs"}, {"KeepResponseFile", true}}));
    // The number is the compiler's own exit code, passed on in the action's failure message.
    EXPECT_THAT(run, FailsWith("returned : 1"));
    EXPECT_THAT(run.Log(), HasText("Compilation failed: 1 error(s), 0 warnings"));
    EXPECT_THAT(Metrics(run), ElementsAre("Compiler.Warnings=0", "Compiler.Errors=1"));
    // Kept on request, with its mark.
    EXPECT_EQ(Folder.Read("jqresp.rsp").substr(0, 3), "\xEF\xBB\xBF");
}

TEST_F(Compilers, NothingToCompileStartsNoCompiler)
{
    EXPECT_THAT(Run(CSharp({})), FailsWith("No Files to Compile!"));
    // A file is listed this time, so the run gets past the first check and fails on the undefined
    // variable instead, naming it in the message.
    EXPECT_THAT(Run(CSharp({{"Files", "a.cs"}, {"References", "%Missing%"}})), FailsWith("Missing"));
    EXPECT_FALSE(Folder.Exists("jqresp.rsp"));
}

// One action and the response file expected from it, written as a single string with '|' between
// the lines because none of the expected lines contains that character.
struct TResponseCase {
    const char* Label;
    TNode Node;
    const char* Lines; ///< With "%" for the project folder.
};

TEST_F(Compilers, EachLanguageWritesItsResponseFile)
{
    // Unlike CSharp, this leaves KeepResponseFile unset, since the loop below depends on the
    // default leaving the file behind.
    const auto compile = [](const char* storedName, TProperties properties) {
        properties.insert(properties.begin(), {{"ProjectDir", "%Dir%"}});
        return Action(storedName, std::move(properties));
    };
    // The order of the switches is part of each expectation. Both ';' and ',' separate items and
    // empty items vanish, so ";a.dll,,b c.dll;" gives two references, of which only the one with a
    // blank is quoted. "img\logo.png=Logo" becomes "img/logo.png,Logo". A base address appears for
    // a module but not for an exe. A recursion quotes the folder alone and leaves the pattern
    // outside the quotes. VB.NET names a resource by root namespace and path, so pics\a.png
    // becomes Root.pics.a.png.
    const std::vector<TResponseCase> cases = {
        {"C#, the defaults and quoting",
         compile("action.donet.csharp",
                 {{"Files", "My Src\\a.cs;b.cs"}, {"Target", "Exe"}, {"BaseAddress", "0x400000"}}),
         "/checked-|/warn:4|/target:exe|/debug:full|\"My Src/a.cs\"|b.cs"},
        {"C#, empty items, icons and resources with their own names",
         compile("action.donet.csharp", {{"Files", "a.cs"},
                                         {"Debug", "DebugOff"},
                                         {"References", ";a.dll,,b c.dll;"},
                                         {"Win32Resources", ",app.res"},
                                         {"Icon", "app.ico;"},
                                         {"LibLocations", "lib\\x"},
                                         {"Resources", "img\\logo.png=Logo,data.resources"},
                                         {"LinkResources", "big.bin=Big"},
                                         {"Incremental", true},
                                         {"DocFile", "doc.xml"},
                                         {"FileAlign", "fa4096"},
                                         {"NoLogo", true},
                                         {"NoSTDLib", true},
                                         {"NoConfig", true}}),
         "/filealign:4096|/checked-|/incremental+|/warn:4|/lib:lib/x|/win32icon:app.ico|/win32res:app.res|"
         "/target:library|/reference:a.dll|/reference:\"b c.dll\"|/nologo|/linkresource:big.bin,Big|"
         "/resource:img/logo.png,Logo|/resource:data.resources|a.cs"},
        {"C#, recursion into a folder with a blank",
         compile("action.donet.csharp",
                 {{"RecurseDir", "my src\\"}, {"RecurseFiles", "*.cs"}, {"Target", "Module"}, {"BaseAddress", "1"}}),
         "/checked-|/warn:4|/target:module|/debug:full|/baseaddress:1|/recurse:\"my src/\"*.cs"},
        {"VB.NET",
         compile("action.vb.net", {{"Files", "a.vb"},
                                   {"Imports", "System.Xml"},
                                   {"OptionCompare", "OptCompareText"},
                                   {"OptionStrict", true},
                                   {"RootNameSpace", "Root"},
                                   {"Resources", "pics\\a.png"},
                                   {"LibLocations", "lib;"},
                                   {"Win32Resources", "a.res"}}),
         "/imports:System.Xml|/optionstrict|/optioncompare:text|/rootnamespace:Root|/libpath:lib|"
         "/win32resource:a.res|/target:library|/debug:full|/resource:pics/a.png,Root.pics.a.png|a.vb"},
        {"J# with package associations",
         compile("action.dotnet.jsharp", {{"Files", "a.jsl"}, {"JCPA", "com.x=X.Y"}, {"SecureScoping", true}}),
         "/warn:4|/securescoping|/jcpa:@\"%/jcpa.rsp\"|/target:library|/debug:full|a.jsl"},
    };
    for (const TResponseCase& test : cases) {
        // Adds the label to a failure message, which otherwise would not tell which case of the
        // loop it came from.
        SCOPED_TRACE(test.Label);
        // The outcome is deliberately not checked, as success would depend on source files that
        // the folder lacks. The next run writes jqresp.rsp again, so it must be read within the
        // same pass.
        Run(test.Node);
        // Kept by default. mcs cannot find some of these files, but what it was given is there to read.
        const QString written = QString::fromStdString(Folder.Read("jqresp.rsp").substr(3)).trimmed();
        // The first three bytes, the UTF-8 byte order mark, were cut off above, and trimming
        // removed the last line break, so splitting yields no empty item at the end. "%" stands
        // for the folder, as in "/jcpa:@\"%/jcpa.rsp\"".
        EXPECT_EQ(written.split('\n').join('|'), QString(test.Lines).replace("%", Folder.Path()));
    }
    // J# package associations go into a second file that the response file refers to. The J# case
    // is the one that sets them, so the file can still be read after the loop.
    EXPECT_EQ(Folder.Read("jcpa.rsp"), "com.x=X.Y\n");
}

TEST_F(Compilers, ValidationNamesWhatIsMissing)
{
    // The C# action lacks both settings and gives two messages. The VB.NET action gives the same
    // two, because a RecurseFiles pattern without a folder does not count as files to compile. The
    // J# action has both and adds none, which makes four.
    auto run = Prepare(Action("action.donet.csharp"), Action("action.vb.net", {{"RecurseFiles", "*.vb"}}),
                       Action("action.dotnet.jsharp", {{"ProjectDir", "x"}, {"Files", "a.jsl"}}));
    // Messages come in the order of the actions, and within an action the directory comes before
    // the files.
    EXPECT_THAT(run.Validate(), ElementsAre("Project Directory=Project directory has not been set",
                                            "Files=Files to compile has not been set",
                                            "Project Directory=Project directory has not been set",
                                            "Files=Files to compile has not been set"));
}

TEST_F(Compilers, TwoCompilersInOneFolderNeverShareAResponseFile)
{
    // Replaces the recorder with one that waits and then copies its response file to "seen";
    // "${1#@}" strips the '@' from the first argument to leave the path. The pause lets the other
    // action write its own file meanwhile, so a shared file would be overwritten before it is
    // read.
    Tools.Add(Tools.FrameWork(), "vbc.exe", "sleep 0.3; cat \"${1#@}\" >> " + ShellWord(Tools.Root / "seen"));
    const auto compiler = [](const char* define) {
        return Action("action.vb.net", {{"ProjectDir", "%Dir%"}, {"Files", "a.vb"}, {"Defines", define}});
    };
    // The parallel group is what makes the two runs overlap; one after the other they could reuse
    // a file name without harm.
    const auto run = Run(Action("action.group.parallel", compiler("FIRST"), compiler("SECOND")));
    ASSERT_THAT(run, Succeeds());
    const QString seen = QString::fromStdString(Tools.Root.Read("seen"));
    // With a shared file one define would turn up twice and the other not at all, so both counts
    // have to be exactly one.
    EXPECT_EQ(seen.count("/define:FIRST"), 1);
    EXPECT_EQ(seen.count("/define:SECOND"), 1);
}

} // namespace
} // namespace Quillax::Test

namespace Quillax::Test {
namespace {

// Compiled by the real resgen for both Form1 and Plain, which is why the two lookups return the
// same text. The headers are needed because the ResX reader rejects a file that does not declare
// its type, reader and writer.
const char* const Resx = R"(<?xml version="1.0" encoding="utf-8"?>
<root>
  <resheader name="resmimetype"><value>text/microsoft-resx</value></resheader>
  <resheader name="version"><value>2.0</value></resheader>
  <resheader name="reader"><value>System.Resources.ResXResourceReader, System.Windows.Forms, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089</value></resheader>
  <resheader name="writer"><value>System.Resources.ResXResourceWriter, System.Windows.Forms, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089</value></resheader>
  <data name="Greeting"><value>Hello from the form</value></data>
</root>
)";

// PreBuildEvent holds a bare '&' beside a proper "&amp;", which is not well-formed XML, so the
// loader has to repair the text before parsing it. Form1.cs is marked as a form and Plain.cs is
// not, yet each has a dependent .resx. The reference is spelled System.XML, which differs in case
// from the file on disk.
const char* const Project2003 = R"(<VisualStudioProject>
  <CSHARP ProjectType="Local" ProductVersion="7.10.3077" SchemaVersion="2.0">
    <Build>
      <Settings AssemblyName="app" OutputType="Exe" RootNamespace="Root" PreBuildEvent="echo a & b &amp; c">
        <Config Name="Debug" OutputPath="bin\Debug\" DebugSymbols="true" WarningLevel="4" DefineConstants="DEBUG;TRACE"/>
        <Config Name="Release" OutputPath="bin\Release\" Optimize="true"/>
      </Settings>
      <References>
        <Reference Name="System" AssemblyName="System"/>
        <Reference Name="System.XML" AssemblyName="System.XML"/>
      </References>
    </Build>
    <Files>
      <Include>
        <File RelPath="src\Main.cs" SubType="Code" BuildAction="Compile"/>
        <File RelPath="src\Form1.cs" SubType="Form" BuildAction="Compile"/>
        <File RelPath="src\Form1.resx" DependentUpon="Form1.cs" BuildAction="EmbeddedResource"/>
        <File RelPath="src\Plain.cs" BuildAction="Compile"/>
        <File RelPath="src\Plain.resx" DependentUpon="Plain.cs" BuildAction="EmbeddedResource"/>
        <File RelPath="App.config" BuildAction="None"/>
      </Include>
    </Files>
  </CSHARP>
</VisualStudioProject>
)";

TEST(ProjectCompilers, AVisualStudio2003ProjectBuildsWithItsFormResources)
{
    const TToolFolders tools;
    ShellOutput("ln -s /usr/lib/mono/4.5/mcs.exe " + ShellWord(tools.FrameWork() + "/csc.exe"));
    ShellOutput("ln -s /usr/lib/mono/4.5/resgen.exe " + ShellWord(tools.SDK() + "/resgen.exe"));
    // Each class looks its string up by full resource name, so a wrongly named resource makes the
    // program fail at run time although it compiles. Plain has no namespace but expects
    // "Root.Plain"; Form1 lies in namespace Root and expects "Root.Form1".
    const TScratchFolder folder{
        {{"My App/App.csproj", Project2003},
         {"My App/src/Main.cs",
          "class Program { static void Main() { var doc = new System.Xml.XmlDocument(); doc.LoadXml(\"<a/>\");\n"
          "  System.Console.WriteLine(Root.Form1.Greeting() + \" \" + doc.DocumentElement.Name + \" \" + Plain.Greeting());"
          " } }\n"},
         {"My App/src/Plain.cs",
          "public class Plain { public static string Greeting() {\n"
          "  return new System.Resources.ResourceManager(\"Root.Plain\", typeof(Plain).Assembly).GetString(\"Greeting\"); } }\n"},
         {"My App/src/Plain.resx", Resx},
         {"My App/src/Form1.cs",
          "namespace Root\n{\n  public class Form1\n  {\n    public static string Greeting() {\n"
          "      return new System.Resources.ResourceManager(\"Root.Form1\", typeof(Form1).Assembly).GetString(\"Greeting\");"
          "\n    }\n  }\n}\n"},
         {"My App/src/Form1.resx", Resx},
         {"My App/App.config", "<configuration/>\n"},
         {"Later/App.csproj", "<Project xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\"/>\n"}}};
    // "debug" is in lower case while the project says "Debug", so configuration names have to
    // match without regard to case.
    const auto build = [&](const QString& project) {
        return RunActions(Action("action.dotnet.csproj", {{"ProjectFile", folder / project},
                                                          {"ConfigName", "debug"},
                                                          {"CopyConfigFiles", true},
                                                          {"LibLocations", "/usr/lib/mono/4.5"}}));
    };
    const auto run = build("My App/App.csproj");
    ASSERT_THAT(run, Succeeds());
    // The project's "System.XML" has to turn into "System.Xml.dll", as a file system that tells
    // case apart would not find the other spelling.
    EXPECT_THAT(run.Log(), HasText("Adding Reference : System.Xml.dll"));
    // The three parts are the form's resource, the element name that proves the XML reference, and
    // Plain's resource. The relative output path is resolved against the project's folder.
    EXPECT_EQ(ShellOutput("mono " + ShellWord(folder / "My App/bin/Debug/app.exe")).trimmed(),
              "Hello from the form a Hello from the form");
    // A form without a namespace is named by the root namespace and its file, as the warning says.
    EXPECT_THAT(run.Warnings(), HasText("using RootNamespace + FileName"));
    // App.config is renamed after the program on copying, which is the name under which the
    // runtime looks for it.
    EXPECT_TRUE(folder.Exists("My App/bin/Debug/app.exe.config"));

    // An empty Project element in the MSBuild namespace is enough to be refused, so the check
    // rests on the root of the document and not on its contents.
    EXPECT_THAT(build("Later/App.csproj"),
                FailsWith("App.csproj is a Visual Studio 2005 project file (MSBuild.) It needs to be compiled with the "
                          "MSBuild action."));
}

TEST(ProjectCompilers, AVisualBasicProjectNeedsItsImports)
{
    const TToolFolders tools;
    tools.Add(tools.FrameWork(), "vbc.exe");
    // The compiler runs after tlbimp and overwrites "call", so this program saves its own record
    // under another name for the check at the end.
    tools.Add(tools.SDK(), "tlbimp.exe",
              "cp " + ShellWord(tools.Root / "call") + ' ' + ShellWord(tools.Root / "tlbimp"));
    ShellOutput("ln -s /usr/lib/mono/4.5/resgen.exe " + ShellWord(tools.SDK() + "/resgen.exe"));
    tools.Root.Write("shapes.tlb", "");
    // The path below TypeLib is made of the GUID, version, locale and platform, and has to agree
    // with the project's Guid, VersionMajor 1, VersionMinor 0 and Lcid 0.
    const auto library =
        TRegistryKey::Create(HKEY_CLASSES_ROOT, "TypeLib\\{11111111-2222-3333-4444-555555555555}\\1.0\\0\\win32");
    library.WriteString("", tools.Root / "shapes.tlb");
    // Runs on every way out of the test, including a failed ASSERT_THAT, so that the type library
    // entry does not leak into other tests.
    const TFinally removeLibrary([] {
        if (const auto key = TRegistryKey::Open(HKEY_CLASSES_ROOT, "TypeLib\\{11111111-2222-3333-4444-555555555555}"))
            key->Delete();
    });
    const QString project = R"(<VisualStudioProject>
  <VisualBasic ProjectType="Local" SchemaVersion="2.0">
    <Build>
      <Settings AssemblyName="lib" OutputType="Library" RootNamespace="Lib" OptionCompare="Binary">
        <Config Name="Debug" OutputPath="bin\" DefineDebug="true" DefineTrace="true"/>
      </Settings>
      <References>
        <Reference Name="Shapes" Guid="{11111111-2222-3333-4444-555555555555}" VersionMajor="1" VersionMinor="0"
                   Lcid="0" WrapperTool="tlbimp"/>
      </References>
      %IMPORTS%
    </Build>
    <Files><Include><File RelPath="a.vb" BuildAction="Compile"/></Include></Files>
  </VisualBasic>
</VisualStudioProject>
)";
    const TScratchFolder folder{{"a.vb", "Class A\nEnd Class\n"}};
    const auto build = [&](const QString& imports) {
        // replace changes the string it is called on, so it works on a copy and the template keeps
        // its placeholder for the next build.
        folder.Write("lib.vbproj", QString(project).replace("%IMPORTS%", imports).toStdString());
        return RunActions(
            Action("action.vb.net.project", {{"ProjectFile", folder / "lib.vbproj"}, {"ConfigName", "Debug"}}));
    };
    // The empty string leaves the project without an Imports element, which by itself makes
    // loading fail.
    EXPECT_THAT(build({}), FailsWith("Error loading compiler setttings!"));
    ASSERT_THAT(build("<Imports><Import Namespace=\"System\"/><Import Namespace=\"System.Xml\"/></Imports>"),
                Succeeds());
    const QString written = QString::fromStdString(folder.Read("jqresp.rsp").substr(3));
    // The two Import elements are joined into a single switch with a comma between them.
    EXPECT_THAT(written, HasText("/imports:System,System.Xml"));
    EXPECT_THAT(written, HasText("/rootnamespace:Lib"));
    EXPECT_THAT(written, HasText("/define:DEBUG=True,TRACE=True"));
    EXPECT_THAT(written, HasText("/out:" + folder / "bin/lib.dll"));
    // The COM reference reaches the compiler as the wrapper assembly that tlbimp is told to write
    // into the output folder, not as the type library.
    EXPECT_THAT(written, HasText("/reference:" + folder / "bin/Interop.Shapes.dll"));
    // The record has the call on its first line and the working folder on its second; section
    // keeps the first only.
    EXPECT_EQ(QString::fromStdString(tools.Root.Read("tlbimp")).section('\n', 0, 0),
              "tlbimp.exe|" + tools.Root / "shapes.tlb" + "|/out:" + folder / "bin/Interop.Shapes.dll" +
                  "|/nologo|/silent|/namespace:Shapes|");
}

TEST(ProjectCompilers, ADeviceProjectUsesTheCompactFrameworkAndItsControlTools)
{
    // Lives until the end of the test, and its destructor deletes FrameWorkKey, below which the
    // vendor key is created.
    const TToolFolders tools;
    // Every tool appends its call to "calls"; the desktop resource compiler must stay unused for a device.
    const QString append = "cat " + ShellWord(tools.Root / "call") + " >> " + ShellWord(tools.Root / "calls");
    tools.Add(tools.FrameWork(), "csc.exe");
    tools.Add(tools.SDK(), "resgen.exe", append);
    tools.Add(tools.SDK(), "lc.exe", append);
    tools.Add(tools.SDK(), "aximp.exe", append);
    tools.Add(tools.Root.Path(), "cfresgen", append);
    tools.Root.Write("cf/System.Xml.dll", "");
    tools.Root.Write("vendor lib/Vendor.Controls.dll", "");
    tools.Root.Write("gauge.ocx", "");
    const QString guid = u"{22222222-3333-4444-5555-666666666666}"_s;
    // The key says 1A and the project asks for 1a, so the version has to be found regardless of
    // case.
    TRegistryKey::Create(HKEY_CLASSES_ROOT, "TypeLib\\" + guid + "\\1A.0\\0\\win32")
        .WriteString("", tools.Root / "gauge.ocx");
    // The project's "hklm\dn\vendor" leads to this key, whose default value is the folder to
    // search for Vendor.Controls.dll.
    TRegistryKey::Create(HKEY_LOCAL_MACHINE, FrameWorkKey + "\\AssemblyFolders\\vendor")
        .WriteString("", tools.Root / "vendor lib");
    const TFinally removeKeys([&guid] {
        if (const auto key = TRegistryKey::Open(HKEY_CLASSES_ROOT, "TypeLib\\" + guid))
            key->Delete();
    });
    // Each reference takes another route: System.XML comes from the SDK path, Drawing belongs to a
    // platform that is not being built, Vendor is found through its folder key, Gone is found
    // nowhere, and AxGauge is a control to be wrapped. The licence file is an embedded resource
    // that goes to lc rather than to the resource compiler.
    const TScratchFolder folder{{{"Device.csdproj", R"(<VisualStudioProject>
  <ECSHARP ProjectType="Local" SchemaVersion="7.10">
    <Build>
      <Settings AssemblyName="Device" OutputType="WinExe" RootNamespace="Dev">
        <Platform Name="Pocket PC"/>
        <Config Name="Debug|Pocket PC" OutputPath="bin\Debug\"/>
      </Settings>
      <References>
        <Reference Name="System.XML" AssemblyName="System.XML"/>
        <Reference Name="Drawing" AssemblyName="System.Drawing" Platform="Smartphone"/>
        <Reference Name="Vendor" AssemblyName="Vendor.Controls" AssemblyFolderKey="hklm\dn\vendor"/>
        <Reference Name="Gone" AssemblyName="Gone" AssemblyFolderKey="hklm\dn\vendor" HintPath="lib\Gone.dll"/>
        <Reference Name="AxGauge" Guid="{22222222-3333-4444-5555-666666666666}" VersionMajor="1a" VersionMinor="0"
                   Lcid="0" WrapperTool="aximp"/>
      </References>
    </Build>
    <Files><Include>
      <File RelPath="Main.cs" BuildAction="Compile"/>
      <File RelPath="res\Strings.resx" BuildAction="EmbeddedResource"/>
      <File RelPath="licenses.licx" BuildAction="EmbeddedResource"/>
    </Include></Files>
  </ECSHARP>
</VisualStudioProject>
)"},
                                 {"Main.cs", "class A {}\n"},
                                 {"res/Strings.resx", "<root/>\n"},
                                 {"licenses.licx", "Vendor.Gauge, Vendor.Controls, Version=1.0\n"}}};
    const auto build = [&](const QString& resourceCompiler) {
        // Empties the record first, because the tools append to it and the refused first build
        // must not mix with the second.
        tools.Root.Write("calls", "");
        return RunActions(Action("action.dotnet.csproj", {{"ProjectFile", folder / "Device.csdproj"},
                                                          {"ConfigName", "Debug|Pocket PC"},
                                                          {"SDKPath", tools.Root / "cf"},
                                                          {"CFResGen", resourceCompiler}}));
    };
    // A single blank counts as not specified, so the value has to be trimmed before it is tested.
    EXPECT_THAT(build(" "), FailsWith("Compact Framework resource compiler not specified!"));

    const auto run = build(tools.Root / "cfresgen");
    ASSERT_THAT(run, Succeeds());
    const QString out = folder / "bin/Debug/";
    // Without the final slash, since this is compared with what pwd prints.
    const QString outFolder = folder / "bin/Debug";
    // Each call takes two lines, the arguments and then the working folder. The wrapper comes
    // first, then the resource, then the licences; aximp and lc work in the output folder and
    // cfresgen in the project's. res\Strings.resx with root namespace Dev becomes
    // Dev.res.Strings.resources. A call of the desktop resgen.exe would show up as extra lines.
    EXPECT_EQ(QString::fromStdString(tools.Root.Read("calls")).split(u'\n', Qt::SkipEmptyParts),
              QStringList({"aximp.exe|" + tools.Root / "gauge.ocx|/nologo|/verbose|", outFolder,
                           "cfresgen|" + folder / "res/Strings.resx|" + folder / "obj/Debug/Dev.res.Strings.resources|",
                           QString(folder.Path()),
                           "lc.exe|/target:Device.exe|/complist:" +
                               folder / "licenses.licx|/i:Vendor.Controls.dll|/outdir:" + folder / "obj/Debug|",
                           outFolder}));
    // lc was started in the output folder, and no copy of the tool may remain there among the
    // build's results.
    EXPECT_FALSE(folder.Exists("bin/Debug/lc.exe"));
    // The name is the part of the licence line before the first comma, "Vendor.Gauge", with ".lic"
    // added, and it is looked for in the output folder.
    EXPECT_THAT(run.Warnings(), HasText("Warning : Unable to locate Lic file : " + out + "Vendor.Gauge.lic"));
    const QString written = QString::fromStdString(folder.Read("jqresp.rsp").substr(3));
    // References keep the project's order. Only the vendor path has a blank and is quoted, Gone
    // falls back to its bare file name, and the control yields two references, the AxGauge wrapper
    // and the Gauge library beneath it.
    EXPECT_THAT(written, HasText("/reference:" + tools.Root / "cf/System.Xml.dll\n/reference:\"" +
                                 tools.Root / "vendor lib/Vendor.Controls.dll\"\n/reference:Gone.dll\n/reference:" +
                                 out + "AxGauge.dll\n/reference:" + out + "Gauge.dll\n"));
    EXPECT_THAT(written, Not(HasText("System.Drawing")));
    EXPECT_THAT(written, HasText("/resource:" + folder / "obj/Debug/Device.exe.licenses\n"));
}

TEST(ProjectCompilers, ACSharpBuilderProjectBuildsItsOptionSet)
{
    const TToolFolders tools;
    ShellOutput("ln -s /usr/lib/mono/4.5/mcs.exe " + ShellWord(tools.FrameWork() + "/csc.exe"));
    ShellOutput("ln -s /usr/lib/mono/4.5/resgen.exe " + ShellWord(tools.SDK() + "/resgen.exe"));
    // Options here are nested elements that carry their value as text, unlike the attributes of a
    // Visual Studio project.
    const TScratchFolder folder{
        {{"p/Hello.bdsproj", R"(<BorlandProject>
  <CSharp.Personality>
    <Options>
      <OptionsSet Name="Debug" DebugInformation="True">
        <Options>
          <Options Name="TargetName">hello</Options>
          <Options Name="TargetType">Console</Options>
          <Options Name="OutputDirectory">bin\Debug</Options>
        </Options>
      </OptionsSet>
    </Options>
    <FileList>
      <File FileName="src\Hello.cs" ContainerId="CSharpCompiler"/>
    </FileList>
  </CSharp.Personality>
</BorlandProject>)"},
         {"p/src/Hello.cs", "class H { static void Main() { System.Console.WriteLine(\"from the builder\"); } }\n"}}};
    // The set is named "Debug" and asked for as "DEBUG", so the lookup ignores case in this format
    // as well.
    ASSERT_THAT(RunActions(Action("action.borland.csharp.project",
                                  {{"ProjectFile", folder / "p/Hello.bdsproj"}, {"ConfigName", "DEBUG"}})),
                Succeeds());
    EXPECT_EQ(ShellOutput("mono " + ShellWord(folder / "p/bin/Debug/hello.exe")).trimmed(), "from the builder");
}

TEST(ProjectCompilers, OnlyAnAmpersandThatStartsNoReferenceIsEscaped)
{
    // Only the lone '&' after "a" changes. Named, decimal and hexadecimal references stay, and so
    // does "##amp##", which would come out altered if the repair used such a text as a temporary
    // marker.
    EXPECT_EQ(RepairAmpersands("a & b &amp; &lt; &#38; &#x26; ##amp## &quot;"),
              "a &amp; b &amp; &lt; &#38; &#x26; ##amp## &quot;");
}

} // namespace
} // namespace Quillax::Test
