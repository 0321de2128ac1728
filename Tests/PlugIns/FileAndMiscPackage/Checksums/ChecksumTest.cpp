/*
 * Checksum and compare actions run on small files in a scratch folder, and their variables, log
 * lines, errors and executed steps are checked. Hashes are held against the command line tools or
 * against known values. Compare actions carry a nested step, so the list of steps shows whether
 * the answer let the children run. Each action is built as a node whose Set calls yield variants,
 * which lets one base node serve several runs.
 */
#include "PlugIns/FileAndMiscPackage/FileTests.h"

namespace Quillax::Test {
namespace {

TNode Checksum(const QString& kind, const QString& file)
{
    return Action("action.file." + kind, {{"FileName", file}});
}

// No comparison is chosen here, and the action then compares by MD5; a test that wants sizes or
// dates switches those on as well.
TNode Compare(const TScratchFolder& folder, const QString& a, const QString& b)
{
    return Action("action.file.compare", {{"FileA", folder / a}, {"FileB", folder / b}}, Step("Child"));
}

TEST(FileHash, AgreesWithCoreutilsOverSeveralBlocks)
{
    const TScratchFolder folder;
    // 2,500,000 is 32 times an odd number, so reading in power-of-two blocks larger than 32 bytes
    // ends with a partly filled block.
    In(folder, "head -c 2500000 /dev/urandom > data");
    const TNode hash = Checksum("hash", folder / "data").Set("Variable", "Out");
    for (const QString algorithm : {"md5", "sha1", "sha256", "sha384", "sha512"}) {
        // The tool prints the digest, then blanks and the file name; the first field is the digest
        // alone.
        const QString expected = In(folder, algorithm + "sum data").section(u' ', 0, 0);
        const auto run = RunActions(Variable("Out"), hash.Set("Algorithm", algorithm));
        EXPECT_EQ(run["Out"], expected);
        EXPECT_EQ(run.Log(), "Variable [Out] set to " + algorithm + " hash [" + expected + ']');
    }
    // With no Algorithm set the action uses sha256, whose 256 bits make 64 hex digits, hence
    // left(64).
    EXPECT_THAT(RunActions(Checksum("hash", folder / "data").Set("UpperCase", true)).Log(),
                HasText("] sha256 hash [" + In(folder, "sha256sum data").left(64).toUpper()));
    // This action names its output in JQVariable, not Variable, and writes upper case without
    // being asked. An MD5 digest has 32 hex digits.
    EXPECT_EQ(RunActions(Variable("Out"), Checksum("md5", folder / "data").Set("JQVariable", "Out"))["Out"],
              In(folder, "md5sum data").left(32).toUpper());
    EXPECT_THAT(RunActions(Checksum("hash", folder.Path())), FailsWith("] does not exist"));
}

TEST(FileChecksum, ComparesACrcExactlyAndAnMd5InEitherCase)
{
    const TScratchFolder folder{{"digits", "123456789"}, {"empty", ""}};
    // The CRC-32 of "123456789" is the well-known check value CBF43926, which is 3421780262 in
    // decimal.
    const TNode crc = Checksum("crc32", folder / "digits").Set("FailIfDiffToCRC", true);
    EXPECT_THAT(RunActions(crc.Set("CompareToCRC", "$CBF43926")), Succeeds());
    // The CRC is compared as text: the same number in lower case is a mismatch.
    EXPECT_THAT(RunActions(crc.Set("CompareToCRC", "$cbf43926")), FailsWith("CRC don't match\nCompare to CRC: $cbf"));
    EXPECT_THAT(RunActions(crc.Set("CompareToCRC", "3421780262").Set("UseDecimal", true)), Succeeds());

    const TNode md5 = Checksum("md5", folder / "empty").Set("FailIfDiffToMD5", true);
    // This is the MD5 of empty input in lower case; it matches although the action itself produces
    // upper case.
    EXPECT_THAT(RunActions(md5.Set("CompareToMD5", "d41d8cd98f00b204e9800998ecf8427e")), Succeeds());
    // Asking for failure on a difference without giving a value to compare with is an error, not a
    // match.
    EXPECT_EQ(RunActions(md5).Errors(), "Compare to MD5 is empty");
}

TEST(FileChecksum, StoresTheFirstChecksumWhateverBecomesOfTheSecondFile)
{
    const TScratchFolder folder{{"a", "123456789"}, {"same", "123456789"}, {"other", ""}};
    const auto against = [&](const QString& file) {
        const TNode crc = Checksum("crc32", folder / "a").Set("JQVariable", "Out").Set("FailIfDiffToFile", true);
        const auto run = RunActions(Variable("Out"), crc.Set("CompareToFile", folder / file));
        // The check sits in the helper, so it also covers the run whose second file is missing:
        // the first CRC must be stored before the second file is opened. An empty second file has
        // CRC 0, reported with all eight digits.
        EXPECT_EQ(run["Out"], "$CBF43926");
        return run;
    };
    EXPECT_THAT(against("same"), Succeeds());
    EXPECT_THAT(against("other"), FailsWith("CRC don't match\nFile 2 CRC: $00000000"));
    EXPECT_THAT(against("missing"), FailsWith("File not found: "));
}

TEST(FileChecksum, FailsOnAFileThatCannotBeRead)
{
    const TScratchFolder folder;
    // Root may read a file whatever its mode, so chmod 0 blocks the read only for an ordinary
    // user.
    RunUnprivileged(folder, [&] {
        In(folder, "touch shut && chmod 0 shut");
        EXPECT_THAT(RunActions(Checksum("crc32", folder / "shut")), FailsWith("Error getting crc32 : "));
        EXPECT_THAT(RunActions(Checksum("md5", folder / "shut")), FailsWith("shut failed"));
        EXPECT_THAT(RunActions(Checksum("hash", folder / "shut")), FailsWith("Permission denied"));
        EXPECT_THAT(RunActions(Compare(folder, "shut", "shut")), FailsWith("shut:\nHash of file "));
    });
}

TEST(FileCompare, FailsOrDecidesOverItsChildren)
{
    const TScratchFolder folder{{"a", "one"}, {"same", "one"}, {"other", "two"}};
    // With Fail set, the answer decides whether the action fails, and a failure stops both Child
    // and Next. Equal files are the failing case, and Inverted swaps that to different files.
    // Without Fail the action succeeds either way and only Child depends on the answer: "same"
    // gives just "Next", and with Inverted "Child Next".
    const struct {
        const char* File;
        bool Fail, Inverted, Succeeds;
        const char *Steps, *LastLine;
    } cases[] = {
        {"other", true, false, true, "Child Next", "Files are different."},
        {"same", true, false, false, "", "No differences found."},
        {"same", true, true, true, "Child Next", "No differences found."},
        {"other", true, true, false, "", "Files are different."},
        {"other", false, false, true, "Child Next", "Files are different - running child actions"},
        {"same", false, false, true, "Next", "No differences found - not running child actions"},
        {"same", false, true, true, "Child Next", "No differences found - running child actions"},
        {"other", false, true, true, "Next", "Files are different - not running child action"},
    };
    for (const auto& test : cases) {
        const TNode compare = Compare(folder, "a", test.File).Set("Fail", test.Fail).Set("Inverted", test.Inverted);
        const auto run = RunActions(compare, Step("Next"));
        EXPECT_EQ(run.Succeeded(), test.Succeeds) << run.Transcript();
        EXPECT_EQ(run.Steps(), test.Steps) << run.Transcript();
        EXPECT_THAT(run.Lines(), testing::Contains(test.LastLine));
    }
    EXPECT_THAT(RunActions(Compare(folder, "a", "missing")), FailsWith("File doesn't Exist : " + folder / "missing"));
    EXPECT_THAT(RunActions(Compare(folder, "a", "a").Set("CompareMD5", false)), FailsWith("Nothing to compare"));
}

TEST(FileCompare, SeesSizesFourGibibytesApartAndTimesAMillisecondApart)
{
    const TScratchFolder folder;
    // 4294967299 is 2^32 + 3, so a size cut to 32 bits would equal the 3 bytes of the other files.
    // The files a, b and c hold the same zero bytes, which leaves the time as their only
    // difference: b is 0.9 ms later than a and counts as equal, c is 1 ms later and does not.
    In(folder, "truncate -s 3 a b c && truncate -s 4294967299 big && touch -d @1700000000 a && "
               "touch -d @1700000000.0009 b && touch -d @1700000000.001 c");
    const auto sizes = RunActions(Compare(folder, "a", "big").Set("CompareSize", true));
    EXPECT_EQ(sizes.Errors(), "Files are different sizes (3 vs 4294967299)");
    // A difference in size settles the answer, so no MD5 is worked out for the large file.
    EXPECT_THAT(sizes.Log(), Not(HasText("MD5")));
    EXPECT_EQ(RunActions(Compare(folder, "a", "b").Set("CompareDate", true)).Steps(), "");
    EXPECT_EQ(RunActions(Compare(folder, "a", "c").Set("CompareDate", true)).Steps(), "Child");
}

TEST(FileCompare, ForgetsItsLastAnswerWhenItFails)
{
    const TScratchFolder folder{{"a", "one"}, {"b", "two"}};
    // The same run object is used twice, so the action could carry "different" over from the first
    // run. Because its failure is ignored, a stale answer would run Child again once b is gone.
    auto run = RunActions(Compare(folder, "a", "b").IgnoringFailure());
    EXPECT_EQ(run.Steps(), "Child");
    In(folder, "rm b");
    EXPECT_EQ(run.Run().Steps(), "");
}

} // namespace
} // namespace Quillax::Test
