#include "Platform/Text/Encoding.h"
#include "PlugIns/DotNetFrameWork/AssemblyInfo/AssemblyInfoUpdater.h"
#include "PlugIns/DotNetFrameWork/DotNetTests.h"

namespace Quillax::Test {
namespace {

struct TLineCase {
    const char* File;
    const char* Before;
    std::vector<std::tuple<const char*, const char*, bool>> Entries;
    const char* After;
};

TEST(AssemblyInfoUpdater, RewritesOnlyTheValuesOfTheAttributesItIsGiven)
{
    const std::vector<TLineCase> cases = {
        {"a.cs",
         "  [assembly: AssemblyVersion(\"1.0.*\")] // keep\n",
         {{"AssemblyVersion", "2.0.0.0", true}},
         "  [assembly: AssemblyVersion(\"2.0.0.0\")] // keep\n"},
        {"a.cs",
         "[assembly: AssemblyVersionAttribute(\"1.0\")]\n",
         {{"AssemblyVersion", "3.0", true}},
         "[assembly: AssemblyVersionAttribute(\"3.0\")]\n"},
        {"a.cs",
         "[assembly: AssemblyTitle(\"x\"), AssemblyCompany(\"y\")]\n",
         {{"AssemblyTitle", "T", true}},
         "[assembly: AssemblyTitle(\"T\"), AssemblyCompany(\"y\")]\n"},
        {"a.cs",
         "[assembly: AssemblyTitle(\"x\")] [assembly: AssemblyCompany(\"y\")]\n",
         {{"AssemblyCompany", "C", true}},
         "[assembly: AssemblyTitle(\"x\")] [assembly: AssemblyCompany(\"C\")]\n"},
        {"a.cs",
         "[assembly: AssemblyTitle(\"a // b\")]\n",
         {{"AssemblyTitle", "T", true}},
         "[assembly: AssemblyTitle(\"T\")]\n"},
        {"a.cs",
         "// [assembly: AssemblyTitle(\"x\")]\n",
         {{"AssemblyTitle", "T", true}},
         "// [assembly: AssemblyTitle(\"x\")]\n#region Assembly Information Added By Quellbrook\n"
         "[assembly: AssemblyTitle(\"T\")]\n#endregion\n"},
        {"a.cs",
         "[assembly: AssemblyTitle(@\"c:\\x\")]\n[assembly: ComVisible(false)]\n",
         {{"AssemblyTitle", "d:\\y", true}, {"ComVisible", "true", false}},
         "[assembly: AssemblyTitle(@\"d:\\y\")]\n[assembly: ComVisible(true)]\n"},
        {"a.vb",
         "<Assembly: AssemblyDescription(\"Bob's\")> ' note\r\n",
         {{"AssemblyDescription", "Al's", true}},
         "<Assembly: AssemblyDescription(\"Al's\")> ' note\r\n"},
        {"a.cpp",
         "[assembly:AssemblyTitleAttribute(\"x\")];",
         {{"AssemblyCompany", "C", true}},
         "[assembly:AssemblyTitleAttribute(\"x\")];\n// Assembly Information Added By Quellbrook\n"
         "[assembly:AssemblyCompany(\"C\")];\n// End Assembly Information Added By Quellbrook\n"},
        {"a.jsl",
         "/** @assembly AssemblyTitle(\"x\") */\n",
         {{"AssemblyTitle", "T", true}},
         "/** @assembly AssemblyTitle(\"T\") */\n"},
        {"a.dpk",
         "package P;\n\nend.\n",
         {{"AssemblyTitle", "T", true}},
         "package P;\n\n{$REGION 'Program/Assembly Information Added By Quellbrook'}\n[assembly: AssemblyTitle('T')]\n"
         "{$ENDREGION}\nend.\n"},
        {"a.pas",
         "[assembly: AssemblyTitle('it''s')]\n",
         {{"AssemblyTitle", "T", true}},
         "[assembly: AssemblyTitle('T')]\n"},
    };
    for (const TLineCase& test : cases) {
        SCOPED_TRACE(test.Before);
        const auto updater = Create<TQuillaxAssemblyInfo>();
        for (const auto& [name, value, quoted] : test.Entries)
            updater->AddEntry(name, value, quoted);
        QString text = test.Before;
        updater->TestLine(text, test.File, false);
        EXPECT_EQ(text, test.After);
    }
}

/// What an AssemblyInfo file holds, and the bytes it is stored as.
struct TInfoFile {
    QString Name;
    QString Text;
    TEncoding Encoding;
    bool HasMark;

    std::string Bytes(const QString& text) const
    {
        const QByteArray mark = HasMark ? QByteArray("\xFF\xFE") : QByteArray();
        const QByteArray bytes = mark + Encode(text, Encoding);
        return bytes.toStdString();
    }
};

TEST(AssemblyInfoActions, StampAPropertySetsVersionsAndReadThemBack)
{
    const std::vector<TInfoFile> files = {
        {"a/AssemblyInfo.cs",
         "using System.Reflection;\n    [assembly: AssemblyTitle(\"a // b\")] // the title\n"
         "    [assembly: AssemblyVersion(\"1.0.*\")] // kept\n"
         "[assembly: AssemblyFileVersion(\"1.0.0.0\"), AssemblyCulture(\"\")]\n"
         "[assembly: System.Runtime.InteropServices.ComVisible(false)]\n",
         TEncoding::Utf8, false},
        {"a/sub/AssemblyInfo.vb",
         "Imports System.Reflection\r\n<Assembly: AssemblyDescription(\"Bob's tool\")> ' note\r\n"
         "<Assembly: AssemblyVersion(\"1.0.0.0\")>\r\n<Assembly: AssemblyFileVersion(\"1.0.0.0\")>\r\n",
         TEncoding::Utf8, false},
        {"b/AssemblyInfo.cpp",
         "[assembly:AssemblyVersionAttribute(\"1.0.0.0\")];\r\n[assembly:AssemblyFileVersionAttribute(\"1.0.0.0\")];\r\n",
         TEncoding::Utf16LE, true},
        {"b/AssemblyInfo.fs",
         "module M\n[<assembly: AssemblyVersion(\"1.0.0.0\")>]\n"
         "[<assembly: AssemblyFileVersion(\"1.0.0.0\")>] // caf\u00e9\ndo ()\n",
         TEncoding::Windows1252, false},
    };
    const TScratchFolder folder;
    for (const TInfoFile& file : files)
        folder.Write(file.Name, file.Bytes(file.Text));

    const TNode versions = Action("propertyset.dotnet.numbers", {{"MajorVersion", 2},
                                                                 {"MinorVersion", 3},
                                                                 {"BuildVersion", 4},
                                                                 {"RevisionVersion", 5},
                                                                 {"FileMajorVersion", 6},
                                                                 {"FileMinorVersion", 7},
                                                                 {"FileBuildVersion", 8},
                                                                 {"FileRevisionVersion", 9},
                                                                 {"LinkFileVersion", false}});
    UseCarriedActions();
    const auto run = RunActions(
        Variable("Dir", folder.Path()), Variable("Out"),
        Action("action.propertyset.define", {{"PropertySetName", "V"}}, versions),
        Action("action.propertyset.define", {{"PropertySetName", "W"}}, Action("propertyset.dotnet.numbers")),
        Action("action.assemblyinfo.update", {{"Selection", "%Dir%/a/AssemblyInfo.*\n%Dir%/b/AssemblyInfo.*"},
                                              {"Recurse", true},
                                              {"BackupFiles", false},
                                              {"UpdateOnly", true},
                                              {"UpdateAssemblyVersion", true},
                                              {"UpdateAssemblyFileVersion", true},
                                              {"PropertySetForVersion", "V"}}),
        Action("action.propertyset.loadfrom.assemblyinfo",
               {{"PropertySetName", "W"}, {"AssemblyInfoPath", "%Dir%/a/AssemblyInfo.cs"}}),
        Action(
            "action.variable.set",
            {{"VariableName", "Out"},
             {"NewValue", "%W.MajorVersion%.%W.MinorVersion%.%W.BuildVersion%.%W.RevisionVersion% "
                          "%W.FileMajorVersion%.%W.FileMinorVersion%.%W.FileBuildVersion%.%W.FileRevisionVersion%"}}));
    ASSERT_THAT(run, Succeeds());
    for (const TInfoFile& file : files) {
        SCOPED_TRACE(file.Name.toStdString());
        QString expected = file.Text;
        expected.replace("AssemblyVersion(\"1.0.*\")", "AssemblyVersion(\"2.3.4.5\")")
            .replace("AssemblyVersion(\"1.0.0.0\")", "AssemblyVersion(\"2.3.4.5\")")
            .replace("AssemblyVersionAttribute(\"1.0.0.0\")", "AssemblyVersionAttribute(\"2.3.4.5\")")
            .replace("FileVersion(\"1.0.0.0\")", "FileVersion(\"6.7.8.9\")")
            .replace("FileVersionAttribute(\"1.0.0.0\")", "FileVersionAttribute(\"6.7.8.9\")");
        EXPECT_EQ(folder.Read(file.Name), file.Bytes(expected));
    }
    EXPECT_EQ(run["Out"], "2.3.4.5 6.7.8.9");

    ShellOutput("cd " + ShellWord(folder.Path()) + " && mcs -nologo -target:library -out:v.dll a/AssemblyInfo.cs");
    EXPECT_THAT(ShellOutput("ikdasm " + ShellWord(folder / "v.dll")), HasText(".ver 2:3:4:5"));
}

TEST(AssemblyInfoActions, ScriptsSeeEachFileWithItsUpdaterAndEachValue)
{
    const TScratchFolder folder{{{"b.cs", "[assembly: AssemblyTitle(\"old\")]\n[assembly: AssemblyCompany(\"c\")]\n"},
                                 {"a.cs", "[assembly: AssemblyTitle(\"old\")]\n[assembly: AssemblyCompany(\"c\")]\n"}}};
    UseCarriedActions();
    const TNode update = Action("action.assemblyinfo.update", {{"Selection", folder / "b.cs\n" + folder / "a.cs"},
                                                               {"BackupFiles", false},
                                                               {"Attributes", "AssemblyCompany=\"given\""}});
    // Only "b.cs" gets the scripted title and keeps its company; the entry event sees each value that is written.
    const auto run = RunActions(
        Variable("Seen", ""),
        update
            .Script("OnProcessFile", "if (FileName.indexOf('b.cs') >= 0) { AssemblyInfo.AddEntry('AssemblyTitle', "
                                     "'scripted', true); AssemblyInfo.RemoveEntry('AssemblyCompany'); }")
            .Script("OnProcessEntry", "JQVariables.Seen += EntryName + '=' + EntryValue + ' ';"));
    ASSERT_THAT(run, Succeeds());
    EXPECT_EQ(folder.Read("b.cs"), "[assembly: AssemblyTitle(\"scripted\")]\n[assembly: AssemblyCompany(\"c\")]\n");
    EXPECT_EQ(folder.Read("a.cs"), "[assembly: AssemblyTitle(\"old\")]\n[assembly: AssemblyCompany(\"given\")]\n");
    EXPECT_EQ(run["Seen"],
              "AssemblyTitle=\"scripted\" AssemblyCompany=\"c\" AssemblyTitle=\"old\" AssemblyCompany=\"given\" ");
}

TEST(AssemblyInfoActions, ValidationAndIncompleteVersions)
{
    UseCarriedActions();
    EXPECT_THAT(Prepare(Action("action.assemblyinfo.update", {{"UpdateAssemblyVersion", true}})).Validate(),
                ElementsAre("Files=No files have been added for updating",
                            "PropertySet Name=No property set has been specified for the AssemblyVersion."));
    const TScratchFolder folder{{"AssemblyInfo.cs", "[assembly: AssemblyVersion(\"1.2.*\")]\n"}};
    const auto load = [&](bool failIncomplete) {
        return RunActions(
            Action("action.propertyset.define", {{"PropertySetName", "W"}}, Action("propertyset.dotnet.numbers")),
            Action("action.propertyset.loadfrom.assemblyinfo", {{"PropertySetName", "W"},
                                                                {"AssemblyInfoPath", folder / "AssemblyInfo.cs"},
                                                                {"FailIncompleteVersion", failIncomplete}}));
    };
    EXPECT_THAT(load(true), FailsWith("Failing because AssemblyVersion string is not a complete version number : "
                                      "\"1.2.*\""));
    EXPECT_THAT(load(false), Succeeds());
}

} // namespace
} // namespace Quillax::Test
