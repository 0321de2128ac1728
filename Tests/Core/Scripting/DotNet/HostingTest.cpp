/*
 * Covers the path from finding installed frameworks to calling objects in a hosted runtime. The
 * framework tests feed a service with a configuration file and an install root from the key store,
 * and the service rereads both on each Refresh. The hosting tests then take assemblies from the
 * cache, create objects by class name and call them late bound, with an unload of the domain
 * placed before, after or in the middle of a call. The last test starts the built program itself,
 * once complete and once with the runtimes' support left out.
 */
#include "Core/Scripting/DotNet/Samples.h"

#include "Core/Scripting/DotNet/CLRHost.h"
#include "Core/Scripting/DotNet/CLROptions.h"
#include "Core/Scripting/DotNet/FrameWorks.h"
#include "Platform/Base/Finally.h"
#include "Platform/Storage/Registry.h"
#include "Support/Folders.h"
#include "Support/Program.h"

namespace Quillax::Test {
namespace {

using enum TJQDotNetToolType;
using enum TJQDotNetArchitectureVer;

TEST(FrameWorks, VersionsBecomeNumbers)
{
    // The number is the major version followed by the first digit of the minor one: "v4.72" gives
    // 47 and "10.0" gives 100. Text without that shape, such as "4", gives 0.
    for (const auto& [version, number] : std::initializer_list<std::pair<const char*, int>>{
             {"v4.0", 40}, {"v2.0.50727", 20}, {"10.0", 100}, {"v4.72", 47}, {"None", 0}, {"4", 0}, {"", 0}})
        EXPECT_EQ(VersionToBigInt(version), number) << version;
}

TEST(FrameWorks, AreThoseOfTheFileThatExist)
{
    // The folder "gone" isn't created, so v9 drops out and two frameworks are left. Those two name
    // each other as backup, in different case, which makes a cycle that the search has to end.
    const TScratchFolder root{{"old/tool.exe", ""}, {"new/", ""}, {"sdk/Bin/", ""}, {"config.xml", R"(<Any>
        <Framework version="v1" integer="40"><Directory>old</Directory><BackupFramework>v2</BackupFramework></Framework>
        <Framework version="v9" integer="90"><Directory>gone</Directory></Framework>
        <Framework version="v2" integer="40"><Directory>new</Directory><BackupFramework>V1</BackupFramework>
          <SDKInstallPath><Key>No\Such</Key><Value>Sdk</Value></SDKInstallPath>
          <SDKInstallPath><Key x64="64">Software\Microsoft\.NETFramework</Key><Value>Sdk</Value></SDKInstallPath>
        </Framework></Any>)"}};
    const auto key = TRegistryKey::Create(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\.NETFramework");
    // ASSERT_EQ returns from the test at once, so the key is removed by a guard.
    const TFinally restore([&] { key.Delete(); });
    key.WriteString("InstallRoot", root.Path());
    key.WriteString("Sdk", root / "sdk");
    const auto service = Create<TDotNetFrameWorkInfoService>(root / "config.xml");
    service->Refresh();

    ASSERT_EQ(service->GetInstalledFrameWorkCount(), 2);
    // Both have the number 40, and the first in the file wins.
    EXPECT_EQ(service->GetHighestFramework(), service->GetFrameWork(0));
    const auto second = service->GetFrameWorkByVersion("V2");
    EXPECT_EQ(second->GetCLRVersion(), "new");
    // "new" doesn't hold tool.exe, so the path comes from the backup's folder.
    EXPECT_EQ(second->GetToolPath("tool.exe", ttFramework, ta32), root / "old/tool.exe");
    // Neither folder has this file. The search stops after the backup and returns a path there
    // without the file existing.
    EXPECT_EQ(second->GetToolPath("nowhere.exe", ttFramework, ta64), root / "old/nowhere.exe");
    // The first SDK key doesn't exist, so the second supplies the folder. Its Bin folder is added,
    // and the path is returned though sn.exe isn't in it. The 64-bit request below finds nothing.
    EXPECT_EQ(second->GetToolPath("sn.exe", ttSDK, ta32), root / "sdk/Bin/sn.exe");
    EXPECT_EQ(second->GetToolPath("sn.exe", ttSDK, ta64), "");

    root.Write("config.xml", "<Any>");
    EXPECT_THAT(RaisedBy([&] { service->Refresh(); }), HasText("Error loading .NET configuration file"));
    // The file is still the broken one, but without an install root the refresh raises nothing and
    // leaves the list empty.
    key.WriteString("InstallRoot", "");
    service->Refresh();
    EXPECT_EQ(service->GetHighestFramework(), nullptr);
}

TEST(FrameWorks, AFrameworkFolderThatHoldsTheSDKToolsIsItsSDKUnlessTheKeyStoreNamesOne)
{
    const TScratchFolder root{{"4.5/sn.exe", ""}, {"2.0/", ""}, {"sdk/", ""}, {"config.xml", R"(<Any>
        <Framework version="v4.0" integer="40"><Directory>4.5</Directory>
          <SDKInstallPath><Key>Software\Microsoft\.NETFramework</Key><Value>sdkInstallRootv4.0</Value></SDKInstallPath>
        </Framework>
        <Framework version="v2.0" integer="20"><Directory>2.0</Directory></Framework></Any>)"}};
    const auto key = TRegistryKey::Create(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\.NETFramework");
    const TFinally restore([&] { key.Delete(); });
    key.WriteString("InstallRoot", root.Path());
    const auto service = Create<TDotNetFrameWorkInfoService>(root / "config.xml");
    service->Refresh();
    // The key store has no value yet, so the framework folder itself serves because it contains
    // sn.exe. The expected path ends in a slash, unlike the one read from the key store below. The
    // 2.0 folder has no sn.exe and so gets no SDK.
    EXPECT_EQ(service->GetFrameWorkByVersion("v4.0")->GetSDKLocation(), root / "4.5/");
    EXPECT_EQ(service->GetFrameWorkByVersion("v4.0")->GetToolPath("sn.exe", ttSDK, ta32), root / "4.5/sn.exe");
    EXPECT_EQ(service->GetFrameWorkByVersion("v2.0")->GetSDKLocation(), "");

    // Once the value exists it wins over the framework's own folder, after a refresh.
    key.WriteString("sdkInstallRootv4.0", root / "sdk");
    service->Refresh();
    EXPECT_EQ(service->GetFrameWorkByVersion("v4.0")->GetSDKLocation(), root / "sdk");
}

TEST(FrameWorks, MonoFromDebianBringsItsSDK)
{
    // Uses the configuration in the source tree and the real Mono folders of the machine, so it
    // needs Mono installed where Debian puts it.
    const auto service = Create<TDotNetFrameWorkInfoService>(SourcePath("Data/DotNetConfig.xml"));
    service->Refresh();
    const auto frameWork = service->GetFrameWorkByVersion("v4.0");
    ASSERT_NE(frameWork, nullptr);
    EXPECT_EQ(frameWork->GetToolPath("sn.exe", ttSDK, ta32), "/usr/lib/mono/4.5/sn.exe");
}

TEST(FrameWorks, TheProcessListCanBeReplaced)
{
    const auto empty = Create<TDotNetFrameWorkInfoService>("/no/such/config.xml");
    SetDotNetFrameWorkInfoService(empty);
    EXPECT_EQ(DotNetFrameWorkInfoService(), empty);
    // Setting null takes the replacement out again, so later tests don't meet the empty service.
    SetDotNetFrameWorkInfoService(nullptr);
    EXPECT_NE(DotNetFrameWorkInfoService(), empty);
}

// An object that managed code can call back into, used to unload the domain from inside a running
// call.
class TUnloader : public TJQInterfacedDispatchWrapper {
    QUILLAX_CLASS(TUnloader, TObject);
};

void TUnloader::Describe(TClassBuilder<Self>& type)
{
    type.Method("Unload", [](Self&) { CoreAssemblyCache()->UnloadDomain(); });
}

class Hosting : public TSamplesTest {
protected:
    // Creates a fresh object at each call, so after an unload the next sample comes from a new
    // domain. The odd case of the name shows that class lookup ignores it.
    TRef<TManagedObject> NewSample() const
    {
        return Cache->GetAssembly("Acme.Actions")->CreateInstance("acme.STANDARD");
    }

    // The base constructor runs before this member is initialised, so the host is registered by
    // the time the cache is fetched.
    const TRef<IAssemblyCache> Cache = CoreAssemblyCache();
};

TEST_F(Hosting, FindsAssembliesByNameAndSaysWhereElseTheyAre)
{
    const auto assembly = Cache->GetAssembly("acme.actions");
    // Case and the ".dll" ending don't matter: both spellings give the very same assembly object.
    EXPECT_EQ(Cache->GetAssembly("Acme.Actions.DLL"), assembly);
    // An unknown class is a null result and raises nothing, unlike an unknown assembly.
    EXPECT_EQ(assembly->CreateInstance("No.Such"), nullptr);
    EXPECT_FALSE(CLRHost()->Load("v4.0.30319", TZQCLRFlavor::Server));

    // Empty files are enough here, because the message comes from where the files lie. Of the
    // three versions the message names 2.0 and 3.5 and leaves out 1.0.
    for (const char* version : {"1.0", "2.0", "3.5"})
        Folder.Write(u"Assemblies/%1/Old.One.dll"_s.arg(version), "");
    EXPECT_THAT(RaisedBy<ECLRException>([&] { Cache->GetAssembly("Old.One"); }),
                HasText(" Assembly Old.One is only available under CLR version(s) 2.0, 3.5. To change"));
}

TEST_F(Hosting, ObjectsAreLateBoundAndValuesGoThereAndBack)
{
    const auto sample = NewSample();
    // The values include a number too large for 32 bits, a leap day, a nested array and the sample
    // itself. The string has a surrogate pair and then a lone surrogate, which well-formed UTF-8
    // can't represent.
    for (const TVariant& value :
         {TVariant(), TVariant(true), TVariant(-7), TVariant(std::int64_t(1) << 40), TVariant(1.5),
          TVariant(QString(u"a\U0001F600"_s + QChar(0xDC80))), TVariant(EncodeDate(2024, 2, 29)), TVariant(sample),
          TVariant(TVariantArray::Of({1, TVariantArray::Of({"x"})}))})
        EXPECT_TRUE(CallMethod(*sample, "same", {value}) == value) << value.Type();

    // The property turns the string into a number, so Describe answers "number 12". The same
    // string passed directly stays text.
    PutProperty(*sample, "Total", "12");
    EXPECT_EQ(CallMethod(*sample, "Describe", {GetProperty(*sample, "total")}).ToString(), "number 12");
    EXPECT_EQ(CallMethod(*sample, "Describe", {"12"}).ToString(), "text 12");
    EXPECT_EQ(sample->GetIDOfName("Nothing"), DISPID_UNKNOWN);
}

TEST_F(Hosting, AnUnloadLetsGoOfBothSidesObjects)
{
    const auto sample = NewSample();
    auto lent = Step("lent").Build<TJQAction>();
    const TWeak<TJQAction> watched = lent;
    // The action is moved in, so this side keeps a weak reference alone and the managed side
    // decides how long it lives.
    EXPECT_EQ(sample->Call({}, "DescriptionOf", {TVariant::FromObject(std::move(lent))}).ToString(), "lent");

    // With the option still off, the end of a build leaves the domain loaded.
    Cache->NotifyBuildEnd();
    EXPECT_FALSE(sample->Domain()->IsUnloaded());
    EXPECT_EQ(CLROptions()->HostedFrameworkVersion, "v4.0");
    CLROptions()->UnloadOnBuildEnd = true;
    Cache->NotifyBuildEnd();
    // The unload released the managed side's hold on the action, and in the other direction the
    // old sample now raises an error when called.
    EXPECT_TRUE(watched.expired());
    EXPECT_THAT(RaisedBy<ECLRException>([&] { sample->Call({}, "Collect"); }), HasText("AppDomainUnloadedException"));
    NewSample()->Call({}, "Collect");
}

TEST_F(Hosting, ACallThatIsUnderWayOutlastsAnUnload)
{
    const auto sample = NewSample();
    // The managed method calls Unload and then goes on to return a string, so the domain must
    // survive until that call is over.
    EXPECT_EQ(sample->Call({}, "UnloadThrough", {Create<TUnloader>()}).ToString(), "still in Orvanta5");
    EXPECT_TRUE(sample->Domain()->IsUnloaded());
}

TEST_F(Hosting, TheDefaultDomainIsNeverUnloaded)
{
    // This cache is separate from the process's own and works in the default domain, where
    // UnloadDomain has to leave existing objects usable.
    const auto cache = Create<TJQAssemblyCache>(false);
    const auto sample = cache->GetAssembly("mscorlib")->CreateInstance("System.Text.StringBuilder");
    cache->UnloadDomain();
    EXPECT_EQ(CallMethod(*sample, "Append", {"still here"}).ToString(), "still here");
}

TEST_F(Hosting, APowerShellHostIsUsedWhereOneIsInstalled)
{
    // Compile builds the same sample source whatever the name, so this puts it where the
    // PowerShell host is looked for. The warning shows the script it received: the condition with
    // "$Result = " in front.
    Compile("4.0/ZQPSHost.dll");
    const auto run = RunActions(Step("A").When("1 -eq 2", "PowerShell"));
    EXPECT_EQ(run.Steps(), "");
    EXPECT_THAT(run.Warnings(), HasText("$Result = 1 -eq 2 3"));
}

TEST_F(Hosting, TheProgramRunsEachLanguageAndDoesWithoutTheRuntimes)
{
    IJQUserActionDef& type = Define(StandardAction, {}, atDotNet);
    type.Assembly = "Acme.Actions";
    type.ProgID = "Acme.Standard";
    ASSERT_TRUE(Load());
    const auto scripted = [](const char* text, const char* language) {
        return Action("action.variable.set", {{"VariableName", "V"}}).Script("BeforeAction", text, language);
    };
    const TNodes scripts{Variable("V"), scripted("Action.Echo('from JavaScript')", "JavaScript"),
                         scripted("print('from Python')", "Python")};
    // Two projects are saved: one with scripts alone, and one that also needs the managed action.
    // The second run of each kind can then show which support is missing.
    Prepare(scripts).SaveAs(Folder / "Scripts.ovp5");
    Prepare(scripts, Use(type, {{"Text", "hello"}})).SaveAs(Folder / "All.ovp5");
    const TProgramResult whole = Orvanta({Folder / "All.ovp5", "--packages", Folder.Path()});
    EXPECT_EQ(whole.ExitCode, 0) << whole.Output << whole.Errors;
    EXPECT_THAT(whole.Output, testing::AllOf(HasText("from Python"), HasText("hello 1 first")));

    const QString inFolder = "cd " + ShellWord(Folder.Path()) + " && ";
    // Copies the program with the core library and the JavaScript backend alone. The "cd" into the
    // build folder makes $OLDPWD the test folder, so its quotes are escaped for the shell to
    // expand it.
    ShellOutput(inFolder + "mkdir bare && cd " + ShellWord(BuildPath("bin")) +
                " && cp orvanta libQuillax.Core.so JavaScript.Backend.so *.xml \"$OLDPWD/bare\"");
    // The JavaScript action still does its work, and the Python one is answered with a message
    // about its support.
    EXPECT_THAT(Shell(inFolder + "bare/orvanta Scripts.ovp5").Output,
                testing::AllOf(HasText("from JavaScript"), HasText("The Python support")));
    EXPECT_THAT(Shell(inFolder + "bare/orvanta All.ovp5 --packages .").Output, HasText("Unable to start the .NET CLR"));
}

} // namespace
} // namespace Quillax::Test
