/*
 * Checks the zip writer and reader against the zip and unzip programs, and the reader against
 * damaged archives. Archives are made in memory, changed byte by byte where needed, and opened
 * again. A fault may show when the reader is built or when an entry is extracted, so the checks
 * cover both calls in one expression.
 */
#include "Platform/Zip/Zip.h"

#include "Support/Test.h"

namespace Quillax::Test {

TEST(Zip, UnzipOpensOurArchives)
{
    const TScratchFolder folder;
    // These are 200,000 bytes of one repeated line, so an archive below 2,000 bytes proves that
    // they are compressed.
    const QByteArray text = QByteArray("some line\n").repeated(20000);
    const QString archive = ShellWord(folder / "a.zip");
    for (const QString password : {"", "pass;word"}) {
        folder.Write("a.zip", MakeZip({{"project.txt", text}, {"empty", {}}}, password).toStdString());
        EXPECT_LT(folder.Read("a.zip").size(), 2000u);
        EXPECT_TRUE(ShellOutput("unzip -p -P 'pass;word' " + archive) == text);
        // A wrong password does no harm to an archive that has none, so this test passes just for
        // the empty password.
        EXPECT_EQ(Shell("unzip -t -P wrong " + archive).ExitCode == 0, password.isEmpty());
    }
}

TEST(Zip, OpensArchivesOfZipAndNoticesDamage)
{
    const TScratchFolder folder{{"b.txt", "second"}, {"a.txt", std::string(5000, 'x')}};
    // Two calls give one archive with an encrypted entry and a plain one; a single reader has to
    // open both.
    ShellOutput("cd " + ShellWord(folder.Path()) + " && zip -q -P right a.zip a.txt && zip -q a.zip b.txt");
    const QByteArray bytes = QByteArray::fromStdString(folder.Read("a.zip"));

    const TZipReader reader(bytes, "right");
    EXPECT_EQ(reader.Names(), QStringList({"a.txt", "b.txt"}));
    EXPECT_EQ(reader.Extract(0), QByteArray(5000, 'x'));
    EXPECT_EQ(reader.Extract(1), "second");

    EXPECT_THROW(reader.Extract(2), EZipError);
    EXPECT_THROW(TZipReader(bytes, "wrong").Extract(0), EZipError);
    EXPECT_THROW(TZipReader(bytes).Extract(0), EZipError);
    // Such a short text is stored as it is, so the replacement hits the content. Its length stays
    // the same, which leaves the checksum to notice it.
    EXPECT_THROW(TZipReader(QByteArray(bytes).replace("second", "secomd")).Extract(1), EZipError);
    for (const qsizetype size : {qsizetype(0), bytes.size() / 2})
        EXPECT_THROW(TZipReader(bytes.left(size)), EZipError);
}

TEST(Zip, SaysThatADamagedContainerIsDamaged)
{
    const QByteArray good = MakeZip({{"project.jqp8", QByteArray("<project>x</project>\n").repeated(300)}});
    // A byte of each header in turn: the local header, the central one and the end record.
    for (const qsizetype offset : {qsizetype(26), good.indexOf("PK\1\2") + 10, good.indexOf("PK\5\6") + 4}) {
        QByteArray damaged = good;
        damaged[offset] = '\x7f';
        try {
            TZipReader(damaged).Extract(0);
            ADD_FAILURE() << offset;
        } catch (const EZipError& error) {
            EXPECT_THAT(error.Message(), HasText("The zip container is damaged")) << offset;
        }
    }
}

TEST(Zip, RefusesAnEntryThatInflatesBeyondItsLimits)
{
    const auto refusal = [](const QByteArray& archive, std::optional<qint64> limit) {
        try {
            return QString::number(TZipReader(archive, {}, limit).Extract(0).size());
        } catch (const EZipError& error) {
            return error.Message();
        }
    };
    // 64 MiB stay below the limit of 1073741824 bytes, so it is the ratio of 1000 that refuses
    // them.
    const QByteArray zeros = MakeZip({{"zeros", QByteArray(64 << 20, '\0')}});
    EXPECT_THAT(refusal(zeros, {}),
                HasText("\"zeros\" inflates to 67108864 bytes, beyond 1073741824 bytes or 1000 times"));
    QByteArray text;
    // Varied digits compress far less than 1000 times, so this text passes until an explicit limit
    // of 1 MiB is given.
    for (qint64 i = 0; text.size() < 4 << 20; ++i)
        text += QByteArray::number(i * 7919 % 100003) + ' ';
    const QByteArray archive = MakeZip({{"text", text}});
    EXPECT_EQ(refusal(archive, {}), QString::number(text.size()));
    EXPECT_THAT(refusal(archive, 1 << 20), HasText("\"text\" inflates to"));

    // An archive that states a small size is still cut off once it passes the limit.
    QByteArray lying = zeros;
    // Overwrites the uncompressed size, 4 bytes with the lowest first, by 16. It lies at offset 22
    // of the local header and 24 of the central one, and both must agree.
    const auto stateSize = [&](qsizetype header, qsizetype offset) {
        const qsizetype at = lying.indexOf(header == 0 ? "PK\3\4" : "PK\1\2") + offset;
        lying.replace(at, 4, QByteArray("\x10\0\0\0", 4));
    };
    stateSize(0, 22);
    stateSize(1, 24);
    EXPECT_THAT(refusal(lying, {}).toStdString(), testing::StartsWith("The zip"));
}

} // namespace Quillax::Test
