#include "Platform/Zip/Zip.h"

#include "Support/Test.h"

namespace Quillax::Test {

TEST(Zip, UnzipOpensOurArchives)
{
    const TScratchFolder folder;
    const QByteArray text = QByteArray("some line\n").repeated(20000);
    const QString archive = ShellWord(folder / "a.zip");
    for (const QString password : {"", "pass;word"}) {
        folder.Write("a.zip", MakeZip({{"project.txt", text}, {"empty", {}}}, password).toStdString());
        EXPECT_LT(folder.Read("a.zip").size(), 2000u);
        EXPECT_TRUE(ShellOutput("unzip -p -P 'pass;word' " + archive) == text);
        EXPECT_EQ(Shell("unzip -t -P wrong " + archive).ExitCode == 0, password.isEmpty());
    }
}

TEST(Zip, OpensArchivesOfZipAndNoticesDamage)
{
    const TScratchFolder folder{{"b.txt", "second"}, {"a.txt", std::string(5000, 'x')}};
    ShellOutput("cd " + ShellWord(folder.Path()) + " && zip -q -P right a.zip a.txt && zip -q a.zip b.txt");
    const QByteArray bytes = QByteArray::fromStdString(folder.Read("a.zip"));

    const TZipReader reader(bytes, "right");
    EXPECT_EQ(reader.Names(), QStringList({"a.txt", "b.txt"}));
    EXPECT_EQ(reader.Extract(0), QByteArray(5000, 'x'));
    EXPECT_EQ(reader.Extract(1), "second");

    EXPECT_THROW(reader.Extract(2), EZipError);
    EXPECT_THROW(TZipReader(bytes, "wrong").Extract(0), EZipError);
    EXPECT_THROW(TZipReader(bytes).Extract(0), EZipError);
    EXPECT_THROW(TZipReader(QByteArray(bytes).replace("second", "secomd")).Extract(1), EZipError);
    for (const qsizetype size : {qsizetype(0), bytes.size() / 2})
        EXPECT_THROW(TZipReader(bytes.left(size)), EZipError);
}

} // namespace Quillax::Test
