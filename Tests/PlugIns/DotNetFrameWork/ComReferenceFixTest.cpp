#include "PlugIns/DotNetFrameWork/DotNetTests.h"

namespace Quillax::Test {
namespace {

const QString Guid = u"{11111111-2222-3333-4444-555555555555}"_s;

/// A 2003 project: attributes written with blanks around "=", CR LF, a mark, and a reference whose name holds a quote.
const std::string OldProject =
    "\xEF\xBB\xBF<VisualStudioProject>\r\n    <CSHARP ProjectType = \"Local\">\r\n"
    "        <Build>\r\n            <References>\r\n"
    "                <Reference\r\n                    Name = \"O'Brien Lib\"\r\n"
    "                    Guid = \"{00000000-0000-0000-0000-000000000000}\"\r\n"
    "                    VersionMajor = \"8\"\r\n                    VersionMinor = \"1\"\r\n"
    "                    WrapperTool = \"tlbimp\"\r\n                />\r\n"
    "                <Reference Name = \"O\" Guid = \"{keep}\" VersionMajor = \"8\" "
    "VersionMinor = \"1\" WrapperTool = \"tlbimp\" />\r\n"
    "            </References>\r\n        </Build>\r\n    </CSHARP>\r\n"
    "</VisualStudioProject>\r\n";

const std::string BuildProject =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<Project ToolsVersion=\"4.0\" xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">\n"
    "  <ItemGroup>\n    <COMReference Include=\"Other\">\n      <Guid>{keep}</Guid>\n"
    "      <VersionMajor>8</VersionMajor>\n      <VersionMinor>1</VersionMinor>\n"
    "    </COMReference>\n    <COMReference Include=\"O'Brien Lib\">\n"
    "      <Guid>{00000000-0000-0000-0000-000000000000}</Guid>\n"
    "      <VersionMajor>8</VersionMajor>\n      <VersionMinor>1</VersionMinor>\n"
    "      <Isolated>False</Isolated>\n    </COMReference>\n  </ItemGroup>\n</Project>\n";

std::string Replaced(std::string text, const std::vector<std::pair<std::string, std::string>>& changes)
{
    for (const auto& [from, to] : changes)
        text.replace(text.find(from), from.size(), to);
    return text;
}

class ComReferenceFix : public testing::Test {
protected:
    ComReferenceFix()
    {
        UseCarriedActions();
        TRegistryKey::Create(HKEY_CLASSES_ROOT, "Word.Document\\Clsid").WriteString({}, "{C1}");
        TRegistryKey::Create(HKEY_CLASSES_ROOT, "CLSID\\{C1}\\TypeLib").WriteString({}, Guid);
        for (const char* version : {"1.0", "1.9", "1.a", "notaversion"})
            TRegistryKey::Create(HKEY_CLASSES_ROOT, "TypeLib\\" + Guid + "\\" + version);
    }
    ~ComReferenceFix() override
    {
        for (const QString& key : {u"Word.Document"_s, u"CLSID\\{C1}"_s, "TypeLib\\" + Guid})
            if (const auto open = TRegistryKey::Open(HKEY_CLASSES_ROOT, key))
                open->Delete();
    }

    TTestRun Fix(const QString& file, const QString& reference = "O'Brien Lib") const
    {
        return RunActions(Action("action.dotnet.comreference.fix",
                                 {{"ProgID", "Word.Document"}, {"ReferenceName", reference}, {"ProjectFile", file}}));
    }

    const TScratchFolder Folder{{"old.CSPROJ", OldProject}, {"new.csproj", BuildProject}};
};

TEST_F(ComReferenceFix, WritesTheHighestVersionIntoItsOwnReferenceAlone)
{
    const auto old = Fix(Folder / "old.CSPROJ");
    ASSERT_THAT(old, Succeeds());
    EXPECT_THAT(old.Log(), HasText("Found current version : 1.a"));
    EXPECT_EQ(Folder.Read("old.CSPROJ"),
              Replaced(OldProject, {{"{00000000-0000-0000-0000-000000000000}", Guid.toStdString()},
                                    {"VersionMajor = \"8\"", "VersionMajor = \"1\""},
                                    {"VersionMinor = \"1\"", "VersionMinor = \"10\""}}));

    ASSERT_THAT(Fix(Folder / "new.csproj"), Succeeds());
    const std::string theirs = "Include=\"O'Brien Lib\">\n      <Guid>{00000000-0000-0000-0000-000000000000}</Guid>\n"
                               "      <VersionMajor>8</VersionMajor>\n      <VersionMinor>1</VersionMinor>";
    EXPECT_EQ(Folder.Read("new.csproj"),
              Replaced(BuildProject, {{theirs, "Include=\"O'Brien Lib\">\n      <Guid>" + Guid.toStdString() +
                                                   "</Guid>\n      <VersionMajor>1</VersionMajor>\n"
                                                   "      <VersionMinor>10</VersionMinor>"}}));
    for (const char* file : {"old.CSPROJ", "new.csproj"})
        EXPECT_EQ(Shell("xmllint --noout " + ShellWord(Folder / file)).ExitCode, 0) << file;
}

TEST_F(ComReferenceFix, LeavesTheFileAsItWasWhenItCannotFinish)
{
    ShellOutput("chmod 444 " + ShellWord(Folder / "old.CSPROJ"));
    const auto readOnly = Fix(Folder / "old.CSPROJ");
    EXPECT_THAT(readOnly, FailsWith("Cannot update project file, file is read only"));
    EXPECT_FALSE(readOnly.Log().contains("Checking registry"));
    EXPECT_EQ(Folder.Read("old.CSPROJ"), OldProject);

    EXPECT_THAT(Fix(Folder / "new.csproj", "O"), FailsWith("Unable to locate reference in project file!"));
    Folder.Write("bare.csproj", Replaced(BuildProject, {{"      <VersionMajor>8</VersionMajor>\n      <VersionMinor>1"
                                                         "</VersionMinor>\n      <Isolated>",
                                                         "      <Isolated>"}}));
    EXPECT_THAT(Fix(Folder / "bare.csproj"), FailsWith("Unable to locate VersionMajor key in reference!"));
    EXPECT_THAT(Folder.Read("bare.csproj"), testing::HasSubstr("{00000000-0000-0000-0000-000000000000}"));

    Folder.Write("broken.vjsproj", "<VisualStudioProject>");
    EXPECT_THAT(Fix(Folder / "broken.vjsproj"), FailsWith("Error Loading project file"));

    TRegistryKey::Open(HKEY_CLASSES_ROOT, "TypeLib\\" + Guid)->Delete();
    const auto noVersions = Fix(Folder / "new.csproj");
    EXPECT_THAT(noVersions, FailsWith("No version keys found under : TypeLib\\" + Guid));
    EXPECT_THAT(noVersions, FailsWith("Unable to update reference!"));
    EXPECT_EQ(Folder.Read("new.csproj"), BuildProject);

    Folder.Write("x.txt", "");
    EXPECT_THAT(Fix(Folder / "x.txt"), FailsWith("Project type is not supported by this action!"));
    EXPECT_THAT(Fix(Folder / "none.vbproj"), FailsWith("Project file not found : "));
}

} // namespace
} // namespace Quillax::Test
