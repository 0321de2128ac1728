/*
 * A value set on one options object is written out, read back into a second object and compared
 * there, so the check shows what the store kept and not what was left in memory. One helper makes
 * this round trip for each options type, taking a callback that fills in the fields under test.
 * The last check needs no store: it expands a folder placeholder directly.
 */
#include "Core/Object/IoC.h"
#include "Core/Options/OptionsStore.h"
#include "PlugIns/DotNetFrameWork/Options/ToolOptions.h"
#include "Support/Test.h"

namespace Quillax::Test {
namespace {

template <class TOptions>
TRef<TOptions> SavedAndLoaded(const std::function<void(TOptions&)>& fill)
{
    const auto saved = Create<TOptions>();
    fill(*saved);
    {
        // The block ends the writer's life before CloseFiles runs, so the reader below starts with
        // no writer still open.
        const auto writer = NewOptionsWriter(saved->GetOptionType());
        writer->SetKey(saved->GetOptionKey(), true);
        saved->SaveOptions(*writer);
        writer->Commit();
    }
    TJQOptionsStore::CloseFiles();
    const auto loaded = Create<TOptions>();
    const auto reader = NewOptionsReader(loaded->GetOptionType());
    // The key is asked of the new object, so the round trip works only if two objects of one type
    // give the same key.
    reader->SetKey(loaded->GetOptionKey());
    loaded->LoadOptions(*reader);
    return loaded;
}

TEST(ToolOptions, EachKeepsItsLocationsInTheMachineFile)
{
    using enum TXenoCodeVersion;
    const auto nunit = SavedAndLoaded<TJQNUnitOptions>([](auto& options) {
        options.NUnitLocation = "/opt/nunit/nunit-console.exe";
        options.NUnit30Location = "/opt/nunit3/nunit3-console.exe";
    });
    EXPECT_EQ(nunit->GetNUnitLocation(), "/opt/nunit/nunit-console.exe");
    EXPECT_EQ(nunit->GetNUnit30Location(), "/opt/nunit3/nunit3-console.exe");
    EXPECT_EQ(nunit->GetOptionType(), TJQOptionType::ktMachine);
    // LoadOptions has just set the fields, yet loading must not count as a modification.
    EXPECT_FALSE(nunit->IsModified());

    EXPECT_EQ(
        SavedAndLoaded<TJQNAntOptions>([](auto& options) { options.NAntLocation = "/opt/nant.exe"; })->NAntLocation,
        "/opt/nant.exe");
    const auto ndoc = SavedAndLoaded<TJQNDocOptions>([](auto& options) {
        options.NDocLocation = "/a";
        options.NDoc13Location = "/b";
        options.DefaultNDocVer = TNDocVersion::NDoc13;
    });
    // The two locations differ, "/a" and "/b", so a value stored under the wrong one of them would
    // show here.
    EXPECT_EQ(ndoc->NDoc13Location, "/b");
    EXPECT_EQ(ndoc->DefaultNDocVer, TNDocVersion::NDoc13);
    EXPECT_EQ(
        SavedAndLoaded<TJQFxCopOptions>([](auto& options) { options.SetFxCopExe("/c/FxCopCmd.exe"); })->GetFxCopExe(),
        "/c/FxCopCmd.exe");
    EXPECT_EQ(
        SavedAndLoaded<TJQDotfuscatorOptions>([](auto& options) { options.DotfuscatorExe = "/d"; })->DotfuscatorExe,
        "/d");
    EXPECT_EQ(SavedAndLoaded<TJQDemeanorOptions>([](auto& options) { options.DemeanorExe = "/e"; })->DemeanorExe, "/e");
    const auto xenoCode = SavedAndLoaded<TJQXenoCodeOptions>([](auto& options) {
        options.SetXenoCodeExe(XenoCode2005, "/x/xcc.exe");
        options.SetXenoCodeVersion(XenoCode2005);
    });
    EXPECT_EQ(xenoCode->GetXenoCodeExe(XenoCode2005), "/x/xcc.exe");
    EXPECT_EQ(xenoCode->GetXenoCodeVersion(), XenoCode2005);

    // "$(FxCopDir)" in any case becomes FxCopCmd's folder, whichever separator ends it.
    const auto fxCop = Create<TJQFxCopOptions>();
    // Cutting FxCopCmd.exe leaves "C:\Tools\FxCop\" with its separator, which is why the
    // placeholder can be followed directly by "Rules".
    fxCop->SetFxCopExe("C:\\Tools\\FxCop\\FxCopCmd.exe");
    EXPECT_EQ(fxCop->ReplaceFxCopDir("$(fxcopdir)Rules\\x.dll"), "C:\\Tools\\FxCop\\Rules\\x.dll");
}

} // namespace
} // namespace Quillax::Test
