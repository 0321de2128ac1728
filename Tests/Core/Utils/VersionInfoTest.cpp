#include "Core/Utils/VersionInfo.h"

#include "Core/Interfaces/PropertySets.h"
#include "Platform/System/SystemFacts.h"
#include "Support/Test.h"

namespace Quillax::Test {
namespace {

TVersionInfoContainer Description()
{
    // Stands in for variable expansion: values pass through unchanged, and a value containing
    // %Missing% reports failure, which lets a test provoke an expansion error.
    TVersionInfoContainer info([](const QString&, const QString& value, QString& expanded, bool) {
        expanded = value;
        return !value.contains("%Missing%");
    });
    std::tie(info.MajorVersion, info.MinorVersion, info.ReleaseVersion, info.BuildVersion) = std::tuple(1, 2, 3, 4);
    return info;
}

TStrings ScriptOf(TVersionInfoContainer& info)
{
    TStrings script;
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    // After a failure the caller still gets whatever was generated.
    EXPECT_TRUE(TVersionInfo::GenerateVersionInfoRC(info, script, "App", true));
    return script;
}

/// Compiles the script and links it into "app.dll".
void Link(const TScratchFolder& folder, const TStrings& script)
{
    // The script is written as UTF-8, which must agree with the code page 65001 given to windres.
    folder.Write("app.rc", script.Text().toStdString());
    // With cat as the preprocessor the script reaches the compiler unchanged. The library holds
    // resources and no code, so the linker is told to set no entry point.
    ShellOutput("cd " + ShellWord(folder.Path()) +
                " && x86_64-w64-mingw32-windres --preprocessor=cat -c 65001 app.rc app.o"
                " && x86_64-w64-mingw32-ld --dll -s -e 0 -o app.dll app.o");
}

// A property set that answers from a fixed list of name=value lines. Its type name, property list
// and values are real; the remaining methods are mocked to make the class complete, and no
// expectations are set on them.
class TFixedPropertySet : public IPropertySet {
public:
    TFixedPropertySet(QString type, TStrings values) : FType(std::move(type)), FValues(std::move(values)) {}

    QString TypeName() const override { return FType; }
    QString GetPropertyAsString(const QString& name, bool) const override { return FValues.Value(name); }
    QString GetPropertyList() const override
    {
        QStringList names;
        for (int i = 0; i < FValues.Count(); ++i)
            names.append(FValues.Name(i));
        return names.join(',');
    }

    MOCK_METHOD(QString, GetCategory, (), (const, override));
    MOCK_METHOD(QString, GetName, (), (const, override));
    MOCK_METHOD(void, SetName, (const QString&), (override));
    MOCK_METHOD(void, Reset, (), (override));
    MOCK_METHOD(QString, ToString, (), (const, override));
    MOCK_METHOD(bool, HasProperty, (const QString&), (const, override));
    MOCK_METHOD(void, SetPropertyAsString, (const QString&, const QString&, bool), (override));
    MOCK_METHOD(TValueAcceptance, CanAcceptValue, (const QString&, const QString&), (const, override));
    MOCK_METHOD(QString, GetPropertyAlias, (const QString&), (const, override));
    MOCK_METHOD(QStringList, GetMemberNames, (), (const, override));
    MOCK_METHOD(QString, GetPropertyListEx, (bool), (const, override));
    MOCK_METHOD(TStrings&, GetExcludedProperties, (), (override));

private:
    QString FType;
    TStrings FValues;
};

} // namespace

TEST(VersionInfo, WritesTheDefaultScript)
{
    TVersionInfoContainer info = Description();
    // Neither key reaches the script: the first has a blank value, and the second appears while
    // the special build flag is not set.
    info.VersionInfoKeys = {"Comments= ", "SpecialBuildDetails=dropped"};
    // The block name joins the language and the code page in hexadecimal: 0409, then 04E4, which
    // is 1252 as in the Translation line.
    EXPECT_EQ(ScriptOf(info).Join("\n"), R"(1 VERSIONINFO
FILEVERSION 1,2,3,4
PRODUCTVERSION 1,2,3,4
FILEFLAGSMASK 0x3FL
FILEFLAGS 0x00L
FILEOS 0x40004L
FILETYPE 0x1L
FILESUBTYPE 0x00L
BEGIN
    BLOCK "StringFileInfo"
    BEGIN
         BLOCK "040904E4"
         BEGIN
              VALUE "FileVersion", "1.2.3.4\0"
              VALUE "ProductVersion", "\0"
         END
    END
    BLOCK "VarFileInfo"
    BEGIN
         VALUE "Translation", 0x0409, 1252
    END
END)");
}

TEST(VersionInfo, TakesAMissingFileVersionFromTheProductAndStopsOnRequest)
{
    TVersionInfoContainer info = Description();
    // Four zeros count as no file version, so the generator falls back on the product version.
    info.MajorVersion = info.MinorVersion = info.ReleaseVersion = info.BuildVersion = 0;
    info.LinkFileAndProductVersion = false;
    // Letters are dropped, 07 is read as 7 and the empty part between the two dots becomes 0,
    // which gives 2,7,0,1.
    info.SetProductVersion("v2.07..1 beta");
    EXPECT_THAT(ScriptOf(info).Text(), HasText("FILEVERSION 2,7,0,1\r\nPRODUCTVERSION 2,7,0,1\r\n"));

    TStrings script;
    // The callback sets skip, which ends the generation with a result of false and leaves the
    // script empty.
    EXPECT_FALSE(
        TVersionInfo::GenerateVersionInfoRC(info, script, {}, false, [](auto&, auto&, bool& skip) { skip = true; }));
    // A container built without an expansion function is refused.
    TVersionInfoContainer withoutExpansion;
    EXPECT_FALSE(TVersionInfo::GenerateVersionInfoRC(withoutExpansion, script, {}, false));
    EXPECT_TRUE(script.IsEmpty());
    info.SetVersionInfoKey("Comments", "%Missing%");
    EXPECT_FALSE(TVersionInfo::GenerateVersionInfoRC(info, script, {}, false));
}

TEST(VersionInfo, ReadsBackWhatWasCompiledFromItsScript)
{
    const TScratchFolder folder;
    TVersionInfoContainer info = Description();
    // The largest number that fits the 16 bits of a version part.
    info.BuildVersion = 65535;
    // The values cover a macro for the module name, quotes with a letter outside ASCII, and a key
    // of the user's own with a line break.
    info.VersionInfoKeys = {"ProductName=Tool $(modulename)", "CompanyName=Café \"Q\"", "LegalTrademarks=TM",
                            "Own=a\nb"};
    Link(folder, ScriptOf(info));

    const TVersionRec version = TVersionInfo::GetVersion(folder / "app.dll");
    EXPECT_TRUE(version.Loaded);
    EXPECT_EQ(QStringList({version.FileName, version.FileVersion, version.Signature, version.ProductName,
                           version.CompanyName, version.LegalTrademarks, version.Comments})
                  .join('|'),
              "app.dll|1.2.3.65535|FEEF04BD|Tool App|Café \"Q\"|TM|");
    // The key was written as Own, so the lookup ignores case.
    EXPECT_EQ(TVersionInfo::GetCustomValue(folder / "app.dll", "own"), "a\nb");
    // An empty file name asks for the version of the running program.
    EXPECT_EQ(TVersionInfo::GetVersion({}).FileVersion, ProductVersion());
}

TEST(VersionInfo, DamagedAndForeignFilesDoNoHarm)
{
    const TScratchFolder folder{{"text", "MZ is how this begins"}};
    // The first file begins like a Windows program without being one. The others are a missing
    // file, a folder and a system binary.
    for (const QString& file : QStringList{folder / "text", folder / "missing", folder.Path(), "/bin/sh"}) {
        QString reported;
        EXPECT_FALSE(TVersionInfo::GetVersion(file, [&](const QString& text) { reported = text; }).Loaded);
        EXPECT_EQ(reported, "Version Information block not in file");
    }

    TVersionInfoContainer info = Description();
    Link(folder, ScriptOf(info));
    const std::string image = folder.Read("app.dll");
    // Every shorter length is tried. A cut file must give either no version or the complete one,
    // but never a part of it.
    for (std::size_t position = 0; position < image.size(); ++position) {
        folder.Write("cut", image.substr(0, position));
        EXPECT_THAT(TVersionInfo::GetVersion(folder / "cut").FileVersion, testing::AnyOf("", "1.2.3.4"));
        // A zero byte becomes FF and any other byte becomes zero, so the content differs at each
        // position. The changed byte may belong to the version itself, which is why only the
        // absence of an exception is checked.
        folder.Write("changed", std::string(image).replace(position, 1, 1, image[position] ? '\0' : '\xFF'));
        EXPECT_NO_THROW(TVersionInfo::GetVersion(folder / "changed"));
    }
}

TEST(VersionInfo, LoadsAPropertySetWhoseDebugAndSpecialFlagsTouchNoKey)
{
    TVersionInfoContainer info = Description();
    info.SetVersionInfoKey("Stale", "x");
    TVersionInfo::LoadFromPropertySet(
        TFixedPropertySet("Win32 Version Info",
                          {"Name=Set", "MajorVersion=7", "MinorVersion=x", "FileTypeDLL=True", "FileTypeDRV=True",
                           "FileTypeVXD=False", "SpecialBuildDetails=why", "FileFlagDebug=True", "FileFlagSpecial=True",
                           "PrivateBuild=True", "PreReleaseBuild=False", "FileVersionString=seven", "Comments=last"}),
        info);
    // Major comes from the set, the unreadable minor becomes 0, and the parts that the set does
    // not name keep 3 and 4.
    EXPECT_EQ(info.GetFileVersion(), "7.0.3.4");
    // Both DLL and DRV are true and the later one wins. The false VXD behind them changes nothing.
    EXPECT_EQ(info.FileType, TVersionFileType::Driver);
    // 0x29 is 0x01 for debug, 0x08 for a private build and 0x20 for a special build.
    EXPECT_EQ(TVersionInfo::GetFileFlagString(info), "0x29L");
    // Stale is gone, so loading replaces the earlier keys. FileVersionString is stored under the
    // name FileVersion.
    EXPECT_EQ(info.VersionInfoKeys.Join("|"),
              "SpecialBuildDetails=why|PrivateBuild=True|FileVersion=seven|Comments=last");
    EXPECT_THROW(TVersionInfo::LoadFromPropertySet(TFixedPropertySet("Other", {}), info), EAssertionFailed);
}

} // namespace Quillax::Test
