/*
 * Saves and loads whole projects through real files to check what the file name decides, how the
 * zip container is built, how secrets are stored, and what happens when saving or loading fails.
 * The fixture adds a shell in the scratch folder, so that standard zip tools can judge the files
 * independently of the program's own code. Several tests change state of the whole process, such
 * as a resource limit or the handler for unknown classes, and put it back themselves. The last
 * ones feed oversized and deeply nested input and expect a plain error message.
 */
#include "Core/Project/Files/ProjectReader.h"
#include "Core/Project/TargetCollection.h"
#include "Core/Utils/Crypto.h"
#include "Platform/Base/Finally.h"
#include "Specimen.h"

#include <QFile>

#include <csignal>
#include <sys/resource.h>

namespace Quillax::Test {
namespace {

using enum TProjectFileVersion;

class ProjectFiles : public TFormatTest {
protected:
    // Commands run inside the scratch folder, so they can use the same bare file names as Save and
    // Load.
    QString Run(const QString& command) const
    {
        return ShellOutput("cd " + ShellWord(Folder.Path()) + " && " + command);
    }
};

TEST_F(ProjectFiles, TheExtensionChoosesTheFormat)
{
    const std::tuple<const char*, TProjectFileVersion, bool> kinds[] = {
        {".ovp5", ov5, false}, {".ovz5", ov5, true}, {".ovp", ov1, false},  {".ovpz", ov1, true},   {".ovz", ov1, true},
        {".ovx2", ov2, false}, {".ovz3", ov3, true}, {".ovp4", ov4, false}, {".zqxml", ov1, false}, {"", ov1, false}};
    for (const auto& [extension, version, zipped] : kinds) {
        EXPECT_EQ(GetProjectVersion(extension).Zipped, zipped) << extension;
        // The reader gets the extension in upper case although the table has it in lower case, so
        // the choice must ignore case.
        const auto reader = TProjectReaderFactory::CreateReader("P" + UpperCase(extension));
        EXPECT_EQ(reader->GetProjectVersion(), version) << extension;
        // A project in any older format counts as modified as soon as its reader exists; among
        // these kinds, just version 5 starts unmodified.
        EXPECT_EQ(reader->GetIsModified(), version != ov5) << extension;
    }
    const auto project = Create<TJQProject>();
    // For these extensions the writer falls back to the text format, but the reader does not
    // accept the result, so such a file cannot be read back under its own name.
    for (const char* name : {"p.ovp6", "p.ovx1"}) {
        Save(*project, name);
        EXPECT_TRUE(TextOf(name).startsWith("project\r\n"));
        EXPECT_EQ(RaisedBy([&] { Load(name); }), "Invalid project file format");
    }
    Save(*project, "P.OVX5");
    EXPECT_TRUE(Load("P.OVX5"));
}

TEST_F(ProjectFiles, TheContainerIsAStandardZipFile)
{
    const auto project = Create<TJQProject>();
    Save(*project, "open.ovz5");
    // Testing the archive with a wrong password works because a project without an edit password
    // is stored unencrypted.
    Run("unzip -P wrong -t open.ovz5");

    project->SetEditPassword("edit");
    Save(*project, "p.ovz5");
    Save(*project, "p.ovp5");
    EXPECT_EQ(Run("unzip -Z1 p.ovz5"), "project.jqp8\n");
    // The first unzip has to fail, which the "!" turns into success; then the unpacked entry must
    // equal the plain text file byte for byte.
    Run("! unzip -P wrong -t p.ovz5 && unzip -P 'kq3vbnrtzple;' -p p.ovz5 | cmp - p.ovp5");

    // The three archives cover how the entry is found: "named" has project.jqp8 in second place,
    // "first" has no entry of that name and its first one counts, and "foreign" is encrypted with
    // a password that the reader does not know.
    Run("echo note > note && cp p.ovp5 project.jqp8 && zip -P 'kq3vbnrtzple;' named.ovz5 note project.jqp8 && "
        "zip first.ovz5 p.ovp5 note && zip -P other foreign.ovz5 project.jqp8");
    EXPECT_EQ(Load("named.ovz5")->GetEditPassword(), "edit");
    EXPECT_EQ(Load("first.ovz5")->GetEditPassword(), "edit");
    EXPECT_THROW(Load("foreign.ovz5"), Exception);
}

TEST_F(ProjectFiles, NoSecretIsReadableInAnyFormat)
{
    for (const auto algorithm : {TCryptoAlgorithm::Blowfish, TCryptoAlgorithm::AES256}) {
        const auto specimen = Create<TSpecimen>();
        specimen->Password = "hunter one";
        specimen->Token = "hunter two";
        const auto project = ProjectWith(specimen);
        project->SetCryptoAlgorithm(algorithm);
        for (const QString name : {"p.ovp5", "p.ovx5", "p.zqxml"}) {
            Save(*project, name);
            // Both secrets contain "hunter", so one search covers the property with the usual key
            // and the one with its own key.
            EXPECT_THAT(TextOf(name), testing::Not(HasText("hunter")));
            const auto read = SpecimenOf(Load(name));
            EXPECT_EQ(read->Password + read->Token, "hunter onehunter two") << name;
        }
        // Encrypting the same text again must give the same characters, otherwise this search
        // could not find them. It also ties the stored value to the algorithm set on the project.
        EXPECT_THAT(TextOf("p.ovx5"), HasText(TCryptoUtils::EncryptString(algorithm, "hunter one")));
        EXPECT_THAT(TextOf("p.ovx5"), HasText(TCryptoUtils::EncryptStringWithKey(algorithm, "hunter two", "own key")));
    }
}

TEST_F(ProjectFiles, SecretsOfOtherOriginsAreRead)
{
    const QString aes = "cryptolevel = 1";
    const QString blowfish = TCryptoUtils::EncryptStringWithKey(TCryptoAlgorithm::Blowfish, "old", "own key");
    const QString foreign = TCryptoUtils::EncryptStringWithKey(TCryptoAlgorithm::AES256, "x", "another key");
    // A value that is not encrypted is taken as it stands, one encrypted with Blowfish is still
    // read in a project with the setting above, and one made with another key gives an empty text
    // instead of an error.
    EXPECT_EQ(ReadSpecimen("password = plain!")->Password, "plain!");
    EXPECT_EQ(ReadSpecimen("token = \"" + blowfish + '"', aes)->Token, "old");
    EXPECT_EQ(ReadSpecimen("password = \"" + foreign + '"', aes)->Password, "");
}

TEST_F(ProjectFiles, AFailedSaveLeavesTheOldFile)
{
    // The exception comes while the children are being collected, so saving breaks off after it
    // has begun.
    class TUnregistered : public TSerializableObject {
        void GetChildren(const TSerializeChildProc&) override { throw Exception("no children today"); }
    };
    const auto broken = ProjectWith(Create<TUnregistered>());
    const auto sound = ProjectWith(Create<TSpecimen>());
    // Exceeding the file size limit sends this signal, which by default ends the process. When it
    // is ignored, the write fails with the error "File too large" instead.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit usual;
    getrlimit(RLIMIT_FSIZE, &usual);
    for (const QString& name : ProjectFileNames) {
        Folder.Write(name, "old");
        EXPECT_THAT(RaisedBy([&] { Save(*broken, name); }), HasText("no children today"));
        // Only the soft limit drops to 50 bytes. The hard limit stays, because an ordinary process
        // could not raise it again afterwards.
        const rlimit full{50, usual.rlim_max};
        setrlimit(RLIMIT_FSIZE, &full);
        const QString error = RaisedBy([&] { Save(*sound, name); });
        // RaisedBy has caught the error by now, so the limit is lifted before the checks, whose
        // own output could otherwise hit it.
        setrlimit(RLIMIT_FSIZE, &usual);
        EXPECT_THAT(error, HasText("File too large"));
        EXPECT_EQ(Folder.Read(name), "old");
    }
    // One file for each of the four names remains. "ls -A" counts hidden files too, so a leftover
    // temporary file would show.
    EXPECT_EQ(Run("ls -A | wc -l"), "4\n");
}

TEST_F(ProjectFiles, TheHostDecidesOnUnknownClasses)
{
    // In each text the unknown object stands before the name, so reading "x" proves that the
    // reader found its way past the object.
    const std::pair<const char*, const char*> files[] = {
        {"p.ovp5", "project begin No.Such\nbegin end\nname = x"},
        {"p.ovx5", "<orvanta><project><no.such/><name>x</name></project></orvanta>"},
        {"p.ovp4", R"(<ZQXML><Object Class="TJQProject"><Object Class="no.such"/>
                      <Property name="Name" type="string">x</Property></Object></ZQXML>)"}};
    // The handler is global, so the old one is captured here and restored however the test ends.
    const TFinally restore([usual = ClassNotFoundProc] { ClassNotFoundProc = usual; });
    for (const auto& [name, text] : files) {
        ClassNotFoundProc = nullptr;
        EXPECT_EQ(Load(name, text)->GetName(), "x");
        ClassNotFoundProc = [](const QString&, bool& raiseException) { raiseException = true; };
        EXPECT_EQ(RaisedBy<ESerializableClassNotFound>([&] { Load(name); }), "class : no.such not registered");
    }
}

TEST_F(ProjectFiles, AFileLargerThanAZipEntryMayBeIsRefusedUnread)
{
    // The name is shown with its controls escaped.
    const std::pair<QString, QString> files[] = {{"p.ovp5", "p.ovp5"}, {"p.ovx5", "p.ovx5"},
                                                 {"p.ovz5", "p.ovz5"}, {"p.ovp4", "p.ovp4"},
                                                 {"p.ovpz", "p.ovpz"}, {"p\x1B[2J\n.ovp5", "p\\x1B[2J\\x0A.ovp5"}};
    for (const auto& [name, shown] : files) {
        QFile file(Folder / name);
        // Setting the length alone makes the file one byte larger than 1 << 30 = 1073741824. Its
        // content is no valid project, so getting the size message shows that the size is checked
        // before the content is parsed.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize((qint64(1) << 30) + 1));
        EXPECT_EQ(RaisedBy([&] { Load(name); }), "Invalid project file: " + Folder / shown +
                                                     " is 1073741825 bytes, larger than the 1073741824 bytes that "
                                                     "the setting MaxZipEntrySize allows");
    }
}

TEST_F(ProjectFiles, EndlessNestingIsAnError)
{
    // The closing parts match the opening ones, so the XML is well formed and the depth of 1500 is
    // its one error.
    const auto nested = [](const QString& opening, const QString& closing) {
        return opening.repeated(1500) + closing.repeated(1500);
    };
    // The text file opens 200000 blocks and closes none. The depth limit must stop the reader
    // before it reaches the missing ends, or a syntax error would be reported instead.
    const std::pair<const char*, QString> files[] = {
        {"p.ovp5", "project begin " + QString("x\nbegin ").repeated(200000)},
        {"p.ovx5", "<orvanta><project>" + nested("<test.holder>", "</test.holder>") + "</project></orvanta>"},
        {"p.ovp4", "<ZQXML>" + nested(R"(<Object Class="THolderAction">)", "</Object>") + "</ZQXML>"}};
    for (const auto& [name, text] : files)
        EXPECT_EQ(RaisedBy([&] { Load(name, text); }), "The objects are nested more than 1000 levels deep");
}

} // namespace
} // namespace Quillax::Test
