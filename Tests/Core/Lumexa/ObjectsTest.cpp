/*
 * Expands short texts against a project with known objects and compares the values, and the error
 * messages, with fixed strings. The fixture's constructor registers two file sets and a version
 * with the project, and the TChain base supplies the scope in which the texts are expanded. The
 * tests then add objects or variables whose names collide, load trigger files from XML, or encrypt
 * a password variable. Because file values are full paths in a scratch folder, comparisons of them
 * go through a helper that strips that folder.
 */
#include "Core/ActionBase/Action.h"
#include "Core/Object/IoC.h"
#include "Core/Project/Project.h"
#include "Core/ProjectObjects/FileSets/FileSet.h"
#include "Core/ProjectObjects/PropertySets/VersionPropertySets.h"
#include "Core/Scripting/Objects/TriggerFiles.h"
#include "Core/Variables/Chain.h"
#include "Platform/Base/Finally.h"

namespace Quillax::Test {
namespace {

// Construction order matters: the TChain base comes first, then the folder with its two files,
// then the project. The constructor body needs all three, since it links the project to the chain
// and scans the folder.
struct Objects : testing::Test, TChain {
    Objects()
    {
        // The name is shaped like a path because the OV members split it: Path gives "/src/" and
        // Name.Length gives 10.
        Owner->SetName("/src/Build");
        Project->SetProject(Owner);
        AddFileSet("Sources", "*.txt");
        // No file in the folder matches this pattern, so this set stays empty and serves the cases
        // for an empty file set.
        AddFileSet("None", "*.none");
        AddVersion("Version", 1);
    }

    void AddFileSet(const QString& name, const QString& pattern)
    {
        const auto fileSet = Create<TJQFileSetObject>();
        fileSet->SetName(name);
        fileSet->BaseDirectory = Folder.Path();
        fileSet->PatternList->AddFileSetPattern(pattern);
        // The refresh needs an action for its context, and the action must hang below the project
        // first. Refreshing before the registration means that the set already knows its files
        // when a text first refers to it.
        const auto action = Create<TJQAction>();
        action->SetRootObject(Owner);
        fileSet->RefreshFileSet(*action);
        Owner->GetProjectObjectService()->RegisterObject(fileSet);
    }

    void AddVersion(const QString& name, int major)
    {
        const auto version = Create<TJQWin32VersionNumberPropertySetObject>();
        version->SetName(name);
        version->MajorVersion = major;
        Owner->GetProjectObjectService()->RegisterObject(version);
    }

    /// The value, with the files' folder left out.
    QString Short(const QString& text) const { return Expand(text).remove(Folder.Path() + '/'); }

    TScratchFolder Folder{{"a.txt", ""}, {"b.txt", ""}};
    TRef<TJQProject> Owner = Create<TJQProject>();
};

} // namespace

TEST_F(Objects, GiveTheirMembers)
{
    // Some rows pin less obvious rules. Separator names are case-sensitive: "crlf" gives a line
    // break, while "CRLF" puts nothing between the files. An index may be part of the name, as in
    // File1 or file0. An unknown quote style after a colon falls back to no quotes, whereas the
    // same word as a plain argument is an error in the next test. SubString counts from 1: the
    // full path starts with a slash, so SubString(1,1) gives "/".
    const std::pair<const char*, const char*> cases[] = {
        {"%OV% %ov.name.% %OV.Path% %OV.Name.Length%", "/src/Build /src/Build /src/ 10"},
        {"%Version% %Version.MajorVersion% %Version.MajorVersion.Contains(1)%", "1.0.0.0 1 True"},
        {"%Sources%", "a.txt\r\nb.txt\r\n"},
        {"%Sources.Count% %Sources.IsEmpty% %None.IsEmpty% <%None.AllFiles%>", "2 False True <>"},
        {"%Sources.AllFiles% %Sources.AllFiles(single)%", R"("a.txt","b.txt" 'a.txt','b.txt')"},
        {"%Sources.AllFiles(none,crlf)% %Sources.AllFiles(none,CRLF)%", "a.txt\r\nb.txt a.txtb.txt"},
        {"$(Sources.File[0]) %Sources.File(%Version.MajorVersion%, single)%", "a.txt 'b.txt'"},
        {"%Sources.AllFiles:quote=odd:sep=tab% %Sources.File1% %Sources.file0:quote=single%",
         "a.txt\tb.txt \"b.txt\" 'a.txt'"},
        {"%Sources.File(0).SubString(1,2).Length% %Sources.File(0).ToUpper.SubString(1,1)%", "2 /"},
        {"%JQTriggerFiles.Count% <%JQTriggerFiles.File(0).FileName%>", "0 <>"}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Short(text), expected) << text;
}

TEST_F(Objects, RefuseBadArguments)
{
    // The errors are fragments, searched for within the whole message. Two files give the valid
    // indexes 0 and 1, so 2 is the first one past the end; a negative number and a word are
    // refused with the same wording.
    const std::pair<const char*, const char*> cases[] = {
        {"%Sources.File(2)%",
         "Invalid FileSet index. The fileset contains [2] items, the requested index [2] is invalid."},
        {"%Sources.File(-3)%", "the requested index [-3] is invalid."},
        {"%Sources.File(x).Length%", "the requested index [x] is invalid."},
        {"%Sources.File%", "No known definition of File takes [0] argument(s)."},
        {"%Sources.File(0,odd)%",
         "Files accepts 'double, single, or none', the requested quote type [odd] is invalid."},
        {"%Sources.AllFiles(Double)%", "Invalid FileSet quote type. AllFiles accepts"},
        {"%Sources.AllFiles(a,b,c)%", "No known definition of AllFiles takes [3] argument(s)."}};
    for (const auto& [text, error] : cases) {
        EXPECT_THAT(ErrorOf(text), HasText(error)) << text;
        // With false as second argument the same reference does not throw, but expands to an empty
        // string.
        EXPECT_EQ(Expand(text, false), "") << text;
    }

    // An index written into the name and out of range is an unknown property, not an index error.
    // The mark in the excerpt stands right before the name that failed.
    EXPECT_EQ(ErrorOf("%Sources.File9%"), R"([Expression Error]: Property "File9" does not exist! [%Sources.‸File9%])");
    // An unknown member is left as text instead of becoming empty. The reference before it is
    // replaced, but everything from it onwards stays, even %OV%, which expands when it stands
    // alone.
    EXPECT_EQ(Expand("%None.Count% %OV.Nope% and %OV%", false), "0 %OV.Nope% and %OV%");
    Define("Pwd", "s3cret", btPassword);
    // The value of a password variable used as an argument must be masked when the error message
    // quotes that argument.
    EXPECT_THAT(ErrorOf("%Sources.File(%Pwd%)%"), HasText("the requested index [*****] is invalid."));
}

TEST_F(Objects, NamesThatCollideHaveAFixedOrder)
{
    // Each definition takes a name that already means something. The built-in OV and the member
    // Count keep their meaning, the version named None wins over the empty file set, and the
    // variable hides the object Version when it stands alone. With a member behind it, Version
    // still reaches the object, so MajorVersion gives 1.
    AddVersion("OV", 2);
    AddVersion("Count", 3);
    AddVersion("None", 4);
    Define("Version", "variable");
    EXPECT_EQ(Expand("%OV% %Sources.Count% %None% %Version% %Version.MajorVersion%"),
              "/src/Build 2 4.0.0.0 variable 1");
}

TEST_F(Objects, TriggerFilesAreThoseOfTheProcess)
{
    TCoreIoCRegister::EnsureRegistered<IJQTriggerFiles, TJQTriggerFiles>(TLifetime::Singleton);
    // The singleton would outlive the test, and the table in the first test expects no trigger
    // files. The guard releases it on each way out, including the early return of a failed ASSERT.
    const TFinally unregister(TCoreIoC::ReleaseSingletons);
    Folder.Write("changes.xml", R"(<TriggerOutput><ArrayOfModifications><FileModificationItem name="main.c"><values>
        <value type="Action">edit</value><value type="User">ann</value>
        </values></FileModificationItem></ArrayOfModifications></TriggerOutput>)");
    ASSERT_TRUE(TriggerFiles()->LoadFromFile(Folder / "changes.xml"));
    // Unlike a file set, the trigger files take a word as index and give an item for it: File(x)
    // yields main.c, the only one here. UserName comes from the value of type User, so "ann" has
    // length 3.
    EXPECT_EQ(Short("%JQTriggerFiles% %JQTriggerFiles.Count% %JQTriggerFiles.File(x)% "
                    "%JQTriggerFiles.File(0).action% %JQTriggerFiles.File(0).UserName.Length%"),
              "changes.xml 1 main.c edit 3");
    EXPECT_EQ(ErrorOf("%JQTriggerFiles.File(-2)%"),
              "Invalid File index. The trigger files contains [1] items, the requested index [-2] is invalid.");
    // The method name is case-sensitive here, although a file set accepts file0.
    EXPECT_THAT(ErrorOf("%JQTriggerFiles.file(0)%"), HasText(R"(Property "file" does not exist!)"));
}

TEST_F(Objects, APasswordIsEncryptedByItsProjectsAlgorithm)
{
    // The algorithm must be set before the variable is defined, since the value is encrypted with
    // the project's choice.
    Owner->SetCryptoAlgorithm(TCryptoAlgorithm::AES256);
    const QString stored = Define("Pwd", "s3cret", btPassword)->GetEncryptedValue();

    // As a reader makes it: below a namespace that does not know the project yet.
    const auto loaded = Create<TVariable>();
    // The project must be reachable before the encrypted value arrives, because its algorithm is
    // needed to read the value back.
    loaded->SetRootObject(Owner);
    loaded->SetEncryptedValue(stored);
    EXPECT_EQ(loaded->GetDefaultValue(), "s3cret");
    // A clone does not pass on the stored text but gives a different one, so encrypted texts
    // cannot be compared to find equal passwords.
    EXPECT_NE(loaded->Clone()->GetEncryptedValue(), stored);
}

} // namespace Quillax::Test
