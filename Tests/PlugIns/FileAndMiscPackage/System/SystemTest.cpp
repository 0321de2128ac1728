/*
 * Runs actions that deal with the state of the machine: registry values, COM classes, free disk
 * space and the version resource of a Windows library. Small helpers build the registry actions,
 * and the tests chain them so that a write comes before the read or delete that depends on it.
 * What was written to the registry stays there for later runs in the same test. Results are read
 * from variables, from the names of the steps that ran or from the error text.
 */
#include "Platform/Storage/ProgID.h"
#include "Platform/Storage/Registry.h"
#include "PlugIns/FileAndMiscPackage/FileTests.h"
#include "Support/Program.h"

namespace Quillax::Test {
namespace {

// The root and the value name "V" are fixed here, so a set, a read and a delete with the same key
// meet at the same value unless a test overrides RegValueName.
TNode Registry(const QString& verb, const QString& key, const QString& type = "rtString")
{
    return Action("action.registry." + verb,
                  {{"RegRoot", HKEY_CURRENT_USER}, {"RegKey", key}, {"RegValueName", "V"}, {"RegValType", type}});
}

// Creating the key is allowed here, so tests can start without it. A test that wants the refusal
// uses Registry("set", ...) directly.
TNode SetValue(const QString& key, const QString& value, const QString& type = "rtString")
{
    return Registry("set", key, type).Set("RegValue", value).Set("AllowCreateKey", true);
}

TNode ReadValue(const QString& key, const QString& type = "rtString")
{
    return Registry("read", key, type).Set("JQVariable", "Out");
}

TEST(RegistryActions, ConvertByTheValueType)
{
    // The columns are the text, the type it is written as, the type it is read as and the expected
    // text. 4294967295 has all 32 bits set, which is -1 as a signed integer, and the second row
    // goes the other way. 4294967296 is 2^32, whose low 32 bits are zero, so it reads as False.
    // "%%HOME%%" is an escaped "%HOME%", which must come back unexpanded.
    const char* const cases[][4] = {{"4294967295", "rtDWord", "rtInteger", "-1"},
                                    {"-1", "rtInteger", "rtDWord", "4294967295"},
                                    {"4294967296", "rtDWord", "rtBoolean", "False"},
                                    {"true", "rtBoolean", "rtInteger", "1"},
                                    {"%%HOME%%", "rtExpandString", "rtString", "%HOME%"}};
    for (const auto& [text, written, read, expected] : cases)
        EXPECT_EQ(RunActions(Variable("Out"), SetValue("Types", text, written), ReadValue("Types", read))["Out"],
                  expected);

    // The last row of the loop left an expandable string in the value, which cannot be read as an
    // integer.
    EXPECT_THAT(RunActions(Variable("Out"), ReadValue("Types", "rtInteger")), FailsWith("Invalid data type"));
    EXPECT_THAT(RunActions(Variable("Out"), ReadValue("Types").Set("RegValueName", "W")), FailsWith("'W'"));
    EXPECT_THAT(RunActions(SetValue("Types", "x", "rtInteger")), FailsWith("Error expanding Value : "));
    EXPECT_THAT(RunActions(Registry("set", "New")), FailsWith("Key does not exist : [New]"));
    // The names of registry types and roots can also be used as constants in a condition.
    EXPECT_THAT(RunActions(Step("A").When("rtDWord == 2 && HKEY_USERS == 0x80000003")).Steps(), "A");
}

TEST(RegistryActions, ShareValuesBetweenProcessesAndLogNoPassword)
{
    const TScratchFolder folder;
    // The value is written by a separate process and read back here under "shared", so the key
    // must also be found in a different case.
    Prepare(SetValue("Shared", "from afar")).SaveAs(folder / "Set.ovp5");
    EXPECT_EQ(Orvanta({folder / "Set.ovp5"}).ExitCode, 0);
    EXPECT_EQ(RunActions(Variable("Out"), ReadValue("shared"))["Out"], "from afar");

    // The last action cannot turn the password into an integer and fails. The transcript therefore
    // also covers the error path, where a message could easily quote the value.
    const auto run = RunActions(Password("Key", "hunter2"), Password("Out", ""), SetValue("Shared", "%Key%"),
                                ReadValue("Shared"), SetValue("Shared", "%Key%", "rtInteger"));
    EXPECT_EQ(run["Out"], "hunter2");
    EXPECT_THAT(run.Transcript(), Not(HasText("hunter2")));
}

TEST(RegistryActions, DeleteNoMoreThanWasAsked)
{
    // Set leaves the node it is called on unchanged and returns an altered one, so deleteKey stays
    // non-recursive while deleteTree adds to it.
    const TNode deleteKey = Registry("delete", "Top").Set("DeleteKey", true);
    const TNode deleteTree = deleteKey.Set("Recursive", true);
    EXPECT_THAT(RunActions(SetValue("Top\\Sub", "x"), deleteKey), FailsWith("contains subkeys"));
    // Both keys come down to nothing once the empty variable is expanded. A recursive delete that
    // took this for the root would wipe all of HKEY_CURRENT_USER.
    for (const char* key : {"%Empty%", "\\%Empty%\\"})
        EXPECT_THAT(RunActions(Variable("Empty", ""), deleteTree.Set("RegKey", key)),
                    FailsWith("Key does not exist : ["));

    EXPECT_THAT(RunActions(Registry("delete", "Top\\Sub")), Succeeds());
    // The complaint is about the value and not the key, so the delete before it took only the
    // value and left its key in place.
    EXPECT_THAT(RunActions(Registry("delete", "Top\\Sub")), FailsWith("Value does not exist"));
    EXPECT_THAT(RunActions(deleteTree), Succeeds());
    EXPECT_FALSE(TRegistryKey::Open(HKEY_CURRENT_USER, "Top\\Sub"));
}

TEST(IfComClassRegistered, DecidesByWhetherAnObjectCanBeMade)
{
    const QString id = "0a000000-0000-0000-0000-000000000001";
    RegisterComClass("Sample.Object", '{' + id + '}', BuildPath("tests/SampleServer.so"));
    // This class is registered, but its library does not exist. Being listed in the registry is
    // thus not enough to take the "Then" branch.
    RegisterComClass("Sample.Gone", "{0A000000-0000-0000-0000-000000000003}", "/no/such.so");
    const auto check = [](const TProperties& properties) {
        return RunActions(Action("action.com.ifregistered", properties, Step("Then")),
                          Action("action.else", Step("Else")));
    };
    EXPECT_EQ(check({{"ProgID", "Sample.Object"}}).Steps(), "Then");
    EXPECT_EQ(check({{"ProgID", "Sample.Gone"}}).Steps(), "Else");
    // The identifier is accepted without braces, although the class was registered with them; an
    // opening brace without its partner is refused below.
    EXPECT_EQ(check({{"UseProgID", false}, {"CLSID", id}, {"Invert", true}}).Steps(), "Else");
    // Invert makes a registered class count as the condition not being met, which
    // FailIfNotRegistered then turns into a failure.
    EXPECT_TRUE(check({{"ProgID", "Sample.Object"}, {"Invert", true}, {"FailIfNotRegistered", true}}).Failed());
    EXPECT_THAT(check({{"UseProgID", false}, {"CLSID", '{' + id}}), FailsWith("is not a valid GUID."));
}

TEST(DiskFreeSpace, KnowsDriveCAndAbsolutePaths)
{
    const auto ask = [](const QString& drive) {
        return RunActions(Variable("Out"), Variable("Disk", drive),
                          Action("action.disk.freespace",
                                 {{"JQVariable", "Out"}, {"DriveVariable", "Disk"}, {"DriveFromVariable", true}}));
    };
    // A lower-case letter with a colon is accepted for drive C, while a further backslash makes
    // the text no longer a single character.
    EXPECT_THAT(ask("c:"), Succeeds());
    EXPECT_THAT(ask("D"), FailsWith("Error getting drive info : -1"));
    EXPECT_THAT(ask("7"), FailsWith("Error getting drive info : -1"));
    EXPECT_THAT(ask("C:\\"), FailsWith("must be a single character"));

    const TScratchFolder folder;
    RunSandboxed(folder, [&] {
        // 6 << 30 is 6442450944, which needs more than 32 bits. The cast keeps the shift from
        // overflowing an int, and the size would expose a result cut to 32 bits.
        MountSmallDisk(folder / "disk", std::int64_t(6) << 30);
        EXPECT_EQ(ask(folder / "disk")["Out"], "6442450944");
    });
}

TEST(ExtractVersionInfo, ReadsAWindowsLibrary)
{
    // The block name 040904E4 is the language 0x409 followed by 0x4E4, which is 1252, and so
    // matches the Translation entry.
    const TScratchFolder folder{{"app.rc", R"(1 VERSIONINFO FILEVERSION 1,2,3,4 BEGIN
        BLOCK "StringFileInfo" BEGIN BLOCK "040904E4" BEGIN
            VALUE "CompanyName", "Acme" VALUE "ProductVersion", "2 beta" VALUE "Flavour", "mint" END END
        BLOCK "VarFileInfo" BEGIN VALUE "Translation", 0x409, 1252 END END)"}};
    // The script needs no preprocessing, so cat passes it through unchanged. The linker is told
    // that there is no entry point, as the library holds only the resource.
    In(folder, "x86_64-w64-mingw32-windres --preprocessor=cat app.rc app.o"
               " && x86_64-w64-mingw32-ld --dll -s -e 0 -o app.dll app.o");
    // The list tries a name with spaces and in lower case, a string that is not a standard one
    // ("Flavour") and one that the library lacks ("Comments").
    const TNode extract =
        Action("action.file.versioninfo",
               {{"FileName", folder / "app.dll"},
                {"VerInfoList", "file version=A\nCompanyName=B\nProduct Version=C\nFlavour=D\nComments=E"}});
    // The variables start as "-", which tells a variable set to an empty text from one that was
    // never touched.
    const auto values = [](const TNode& action, bool succeeds) {
        TNodes variables;
        for (const char* name : {"A", "B", "C", "D", "E"})
            variables.push_back(Variable(name, "-"));
        const auto run = RunActions(variables, action);
        EXPECT_EQ(run.Succeeded(), succeeds) << run.Transcript();
        return QStringList{run["A"], run["B"], run["C"], run["D"], run["E"]}.join(u'|');
    };
    EXPECT_EQ(values(extract, true), "1.2.3.4|Acme|2 beta|mint|");
    // One missing entry fails the action before it has stored any of the others, so all five
    // variables keep their "-".
    EXPECT_EQ(values(extract.Set("IgnoreIfNotFound", false), false), "-|-|-|-|-");
    EXPECT_EQ(values(extract.Set("FileName", "/bin/sh"), false), "-|-|-|-|-");
    EXPECT_EQ(values(extract.Set("FileName", "/bin/sh").Set("IgnoreVerBlockMissing", true), true), "||||");
    EXPECT_THAT(RunActions(extract), FailsWith("Variable : A - is not defined"));

    // "Comments" is the version entry on the left and, in another case, the variable on the right.
    // Renaming the variable must ignore case and change the right side only.
    const auto renamed = Prepare(extract.Set("VerInfoList", "Comments=comments"));
    As<IActionRenameVariableReferences>(renamed.Find()).RenameVariableReference({"Comments=Notes"});
    EXPECT_EQ(renamed.Property("VerInfoList").trimmed(), "Comments=Notes");
}

} // namespace
} // namespace Quillax::Test
