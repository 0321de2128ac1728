/*
 * Checks how .NET actions choose their framework and SDK version, and how two helper lookups read
 * the registry. The ToolBase fixture describes three frameworks through scratch folders, a
 * configuration file and registry values, then builds the framework list from them. Its tests
 * switch the hosted version with Hosted and look at defaults, errors and reloaded projects. The
 * last test stands apart and uses keys of its own.
 */
#include "PlugIns/DotNetFrameWork/Common/DotNetAction.h"
#include "PlugIns/DotNetFrameWork/DotNetTests.h"
#include "PlugIns/DotNetFrameWork/Common/DotNetUtils.h"

namespace Quillax::Test {
namespace {

/// Frameworks in scratch folders: v1.1 with a 32-bit SDK that the key store names, v2.0 with its SDK in its own
/// folder, and v4.0 without one.
class ToolBase : public testing::Test {
protected:
    ToolBase()
    {
        UseCarriedActions();
        // The sn.exe in 2.0 is what sets that folder apart from 4.0, which counts as having no
        // SDK.
        for (const char* file : {"1.1/.keep", "sdk 1.1/.keep", "2.0/sn.exe", "4.0/.keep"})
            Root.Write(file, "");
        // The directories are relative and are completed by the InstallRoot value written below,
        // so "2.0" means the folder of that name in the scratch folder.
        Root.Write("config.xml", R"(<DotNetConfig>
            <Framework version="v1.1" integer="11"><Directory>1.1</Directory><SDKInstallPath>
              <Key x64="\Wow64">Software\Microsoft\.NETFramework</Key><Value>sdkInstallRootv1.1</Value></SDKInstallPath>
            </Framework>
            <Framework version="v2.0" integer="20"><Directory>2.0</Directory></Framework>
            <Framework version="v4.0" integer="40"><Directory>4.0</Directory></Framework></DotNetConfig>)");
        const auto key = TRegistryKey::Create(HKEY_LOCAL_MACHINE, FrameWorkKey);
        key.WriteString("InstallRoot", Root.Path());
        key.WriteString("sdkInstallRootv1.1", Root / "sdk 1.1");
        // Comes last, once the files and registry values that describe the frameworks are in
        // place.
        UseList();
    }
    ~ToolBase() override
    {
        // The hosted version is held in shared options and outlives the fixture, so it is set back
        // for the tests that follow.
        Hosted("v4.0");
        if (const auto key = TRegistryKey::Open(HKEY_LOCAL_MACHINE, FrameWorkKey))
            key->Delete();
    }

    // emplace destroys the old list before it builds the new one, so the two never exist side by
    // side.
    void UseList(const QString& config = "config.xml") { FList.emplace(Root / config); }
    static void Hosted(const QString& version) { CLROptions()->HostedFrameworkVersion = version; }

    /// As the palette makes it, not as a reader does.
    static TRef<TJQDotNetAction> New(const QString& storedName)
    {
        // Action serves only to find the class here. The instance is created directly, so it shows
        // the values an action starts with.
        return Supports<TJQDotNetAction>(Action(storedName).Class().CreateInstance());
    }

    const TScratchFolder Root;

private:
    // Declared after Root and therefore destroyed before it, while the scratch folder still
    // exists.
    std::optional<TFrameWorkList> FList;
};

TEST_F(ToolBase, DefaultsFollowTheHostedFrameworkAndTheLastSDK)
{
    Hosted("v4.0");
    EXPECT_EQ(GetDefaultFrameworkVersion(), "v4.0");
    // v4.0 has no SDK, so the default falls back to v2.0, the last version with one.
    EXPECT_EQ(GetDefaultSDKVersion(), "v2.0");
    Hosted("v1.1");
    EXPECT_EQ(GetDefaultSDKVersion(), "v1.1");
    Hosted("v3.5");
    // A hosted version that is not in the list gives "None", not the nearest one.
    EXPECT_EQ(GetDefaultFrameworkVersion(), "None");

    Hosted("v1.1");
    // The compiler needs at least v2.0 and the default is v1.1, so a new one starts with its own
    // version instead of following the default.
    const auto compiler = New("action.dotnet.asp.net.compiler");
    EXPECT_TRUE(compiler->OverrideSDKDefault);
    EXPECT_EQ(compiler->GetSDKVersion(), "v2.0");
    const auto gac = New("action.dotnet.gac.install");
    EXPECT_FALSE(gac->OverrideSDKDefault);
    // The version set here has no effect while the override is off: the getter goes on answering
    // with the default, v1.1.
    gac->SetSDKVersion("v2.0");
    EXPECT_EQ(gac->GetSDKVersion(), "v1.1");

    // A run below the minimum, and one whose 64-bit SDK is missing.
    EXPECT_THAT(RunActions(Action("action.dotnet.ngen.update").Set("OverrideSDKDefault", false)),
                FailsWith("The current SDK version (v1.1) is less than the minimum version required (v2.0)"));
    // The default is no longer below the minimum, so the errors that follow stem from the versions
    // the actions name themselves.
    Hosted("v4.0");
    EXPECT_THAT(
        RunActions(Action(
            "action.dotnet.sn.verify",
            {{"Assembly", "a.dll"}, {"Architecture", "ta64"}, {"OverrideSDKDefault", true}, {"SDKVersion", "v1.1"}})),
        FailsWith("The .NET SDK version you are trying to use (v1.1 64-bit) is not installed."));
    EXPECT_THAT(
        RunActions(Action("action.dotnet.regasm",
                          {{"AssemblyPath", "a.dll"}, {"OverrideSDKDefault", true}, {"SDKVersion", "v3.0"}})),
        FailsWith("The .NET Framework version you are trying to use (v3.0) is not installed. Change the version "
                  "in the action properties or the default in the Quellbrook Options."));
    // The linker is sought in the framework's folder first, then in the SDK's.
    EXPECT_THAT(RunActions(Action("action.dotnet.al",
                                  {{"StartDir", Root.Path()}, {"OverrideSDKDefault", true}, {"SDKVersion", "v2.0"}})),
                FailsWith("Exe : " + Root / "2.0/al.exe - does not exist!"));
}

TEST_F(ToolBase, WithoutFrameworksSDKToolsDoNotValidate)
{
    Root.Write("none.xml", "<DotNetConfig/>");
    // Replaces the list built by the fixture with an empty one.
    UseList("none.xml");
    EXPECT_EQ(GetDefaultSDKVersion(), "None");
    const auto fresh = New("action.dotnet.sn.keypair.generate");
    EXPECT_FALSE(fresh->OverrideSDKDefault);
    const QStringList problems =
        Prepare(Action("action.dotnet.sn.keypair.generate", {{"OutputFile", "k.snk"}})).Validate();
    ASSERT_EQ(problems.size(), 1);
    EXPECT_THAT(problems[0], HasText(".NET SDK=No .NET SDKs are currently installed. You will need to install at least "
                                     "one .NET Framework SDK in order to use this action."));
    // "None" ranks below any real version, so even a minimum of v1.0 is not met.
    EXPECT_THAT(RunActions(Action("action.dotnet.regasm", {{"AssemblyPath", "a.dll"}})),
                FailsWith("The current SDK version (None) is less than the minimum version required (v1.0)"));
    // The override to v2.0 is set although nothing is installed, because the starting value
    // depends on the default alone.
    const auto compiler = New("action.dotnet.asp.net.compiler");
    EXPECT_TRUE(compiler->OverrideSDKDefault);
    EXPECT_EQ(compiler->GetSDKVersion(), "v2.0");
    // One read from a project follows the default, as the file says.
    EXPECT_THAT(RunActions(Action("action.dotnet.asp.net.compiler")),
                FailsWith("The current SDK version (None) is less than the minimum version required (v2.0)"));
}

TEST_F(ToolBase, AProjectThatFollowsTheDefaultStillDoesWhereThereIsNone)
{
    Hosted("v4.0");
    for (const QString& name : {u"text.ovp5"_s, u"xml.ovx5"_s, u"element.zqxml"_s}) {
        SCOPED_TRACE(name.toStdString());
        // One action follows the default and the other fixes v2.0, so both kinds make the same
        // journey: saved under v4.0, loaded and saved under v0.9, loaded again under v4.0.
        Prepare(Action("action.dotnet.regasm", {{"AssemblyPath", "a.dll"}}),
                Action("action.dotnet.asp.net.compiler", {{"OverrideSDKDefault", true}, {"SDKVersion", "v2.0"}}))
            .SaveAs(Root / name);
        // This version is not in the list, so there is no default while the project is loaded and
        // saved again.
        Hosted("v0.9");
        auto loaded = TTestRun::FromFile(Root / name, TProjectLogMode::DontLoad);
        EXPECT_FALSE(loaded.Find<TJQDotNetAction>("Register Assembly in COM [REGASM] [ a.dll ]").OverrideSDKDefault);
        loaded.SaveAs(Root / ("again " + name));
        Hosted("v4.0");
        const auto again = TTestRun::FromFile(Root / ("again " + name), TProjectLogMode::DontLoad);
        const auto& regasm = again.Find<TJQDotNetAction>("Register Assembly in COM [REGASM] [ a.dll ]");
        EXPECT_FALSE(regasm.OverrideSDKDefault);
        // Had the load under v0.9 written a fixed version into the action, v4.0 would not come
        // back here.
        EXPECT_EQ(regasm.GetSDKVersion(), "v4.0");
        const auto& compiler = again.Find<TJQDotNetAction>("Precompile ASP.NET 2.0 Application [ / ]");
        EXPECT_TRUE(compiler.OverrideSDKDefault);
        EXPECT_EQ(compiler.GetSDKVersion(), "v2.0");
    }
}

TEST(DotNetUtils, ReadTheKeyStoreAndNeverRaise)
{
    const auto classes = TRegistryKey::Create(HKEY_CLASSES_ROOT, "TypeLib\\{G}");
    const TFinally clean([&] { classes.Delete(); });
    // The key names are read as hexadecimal: "A.0" is found as version 10.0 and "409" as language
    // 0x409.
    TRegistryKey::Create(HKEY_CLASSES_ROOT, "TypeLib\\{G}\\A.0\\409\\win32").WriteString({}, "hex.tlb");
    // A minor version of 12 would be "C" in hexadecimal, so this key is found only if decimal
    // names are tried as well.
    TRegistryKey::Create(HKEY_CLASSES_ROOT, "TypeLib\\{G}\\2.12\\0\\win32").WriteString({}, "decimal.tlb");
    EXPECT_EQ(FindTypLib("{G}", 10, 0, 0x409), "hex.tlb");
    EXPECT_EQ(FindTypLib("{G}", 2, 12, 0), "decimal.tlb");
    EXPECT_EQ(FindTypLib("{G}", 3, 0, 0), "");

    const auto folders =
        TRegistryKey::Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\.NETFramework\\AssemblyFolders");
    const TFinally cleanFolders([&] { folders.Delete(); });
    folders.WriteString({}, "/all");
    TRegistryKey::Create(HKEY_LOCAL_MACHINE, folders.Path() + "\\Lib").WriteString({}, "/lib");
    // A key name cannot contain a backslash, so the bars stand for it and come back as
    // backslashes.
    TRegistryKey::Create(HKEY_LOCAL_MACHINE, folders.Path() + "\\Name|With|Bars");
    // The part after the last separator, of either kind, names the key: "Lib" here. An empty part,
    // as in "x\", gives the value of the parent key, and text without a separator gives nothing.
    EXPECT_EQ(FindAssemblyKeyFolder("C:\\x/Lib"), "/lib");
    EXPECT_EQ(FindAssemblyKeyFolder("x\\"), "/all");
    EXPECT_EQ(FindAssemblyKeyFolder("Lib"), "");
    // Part of the name is enough, and case does not matter.
    EXPECT_EQ(FindAssemblyPath("with", HKEY_LOCAL_MACHINE, folders.Path()), "Name\\With\\Bars");
    EXPECT_EQ(FindAssemblyPath("x", HKEY_LOCAL_MACHINE, "No\\Such"), "");
}

} // namespace
} // namespace Quillax::Test
