#include "PlugIns/CDBurner2/DiscTests.h"

namespace Quillax::Test {
namespace {

TEST(UdfImage, AUdfOnlyImageHasNoIso9660)
{
    const TScratchFolder folder{{"src/a.txt", "alpha"}, {"src/sub/b.txt", "beta"}, {"src/Mixed Case Name.txt", "m"}};
    const auto run = RunActions(CreateISO({Selection(folder / "src", "\\", true, "*.*", true)}, folder / "u.iso")
                                    .Set("UDFFS", true)
                                    .Set("JolietFS", false)
                                    .Set("VolumeLabel", "UDFDISC"));
    ASSERT_THAT(run, Succeeds());
    EXPECT_EQ(SevenZipListing(folder, "u.iso", "udf"), "Mixed Case Name.txt:1 a.txt:5 sub/b.txt:4 sub:");
    const QString info = ShellOutput("udfinfo " + ShellWord(folder / "u.iso") + " 2>&1");
    EXPECT_THAT(info, HasText("label=UDFDISC")) << info;
    EXPECT_THAT(info, HasText("udfrev=1.02")) << info;
    EXPECT_THAT(ShellOutput("isoinfo -d -i " + ShellWord(folder / "u.iso") + " 2>&1 || true"),
                Not(HasText("Volume id:")));
    EXPECT_EQ(In(folder, "7zz e -so -tudf u.iso sub/b.txt"), "beta");
}

TEST(UdfImage, ABridgeShowsTheSameFilesUnderBothTrees)
{
    const TScratchFolder folder{
        {"src/a.txt", "alpha"}, {"src/deep/er/c.bin", std::string(5000, 'c')}, {"src/A.TXT", "upper"}};
    In(folder, "truncate -s 0 src/empty");
    const auto run = RunActions(CreateISO({Selection(folder / "src", "\\", true, "*.*", true)}, folder / "b.iso")
                                    .Set("UDFFS", true)
                                    .Set("BootImage", folder / "src/a.txt"));
    ASSERT_THAT(run, Succeeds());
    const QString udf = SevenZipListing(folder, "b.iso", "udf");
    EXPECT_EQ(udf, "A.TXT:5 a.txt:5 deep/er/c.bin:5000 deep/er: deep: empty:0");
    EXPECT_EQ(JolietListing(folder, "b.iso"), "A.TXT a.txt deep deep/er deep/er/c.bin empty");
    EXPECT_EQ(JolietFile(folder, "b.iso", "/deep/er/c.bin"), std::string(5000, 'c'));
    EXPECT_EQ(In(folder, "7zz e -so -tudf b.iso deep/er/c.bin | md5sum"), In(folder, "md5sum < src/deep/er/c.bin"));
    EXPECT_THAT(In(folder, "isoinfo -d -i b.iso"), HasText("El Torito"));
    const QString boot = In(folder, "xorriso -indev stdio:b.iso -report_el_torito plain 2>&1");
    EXPECT_THAT(boot, HasText("El Torito boot img :   1  BIOS  y   none  0x0000  0x00      4")) << boot;
    EXPECT_THAT(boot, Not(HasText("SORRY"))) << boot;
    EXPECT_EQ(In(folder, "isoinfo -f -i b.iso | LC_ALL=C sort | tr '\\n' ' '"),
              "/A.TXT;1 /A_1.TXT;1 /DEEP /DEEP/ER /DEEP/ER/C.BIN;1 /EMPTY;1");
    // The reference writer's bridge of the same files lists them alike.
    In(folder, "genisoimage -quiet -udf -J -o ref.iso src");
    EXPECT_EQ(SevenZipListing(folder, "ref.iso", "udf"), udf);
}

TEST(UdfImage, CutsNamesToWhatEachTreeHolds)
{
    // One letter beyond Latin-1 makes every letter take two bytes.
    const TScratchFolder folder;
    folder.Write("src/" + QString(200, u'a') + QChar(0x3B1) + ".txt", "long");
    const auto run =
        RunActions(CreateISO({Selection(folder / "src", "\\", true)}, folder / "n.iso").Set("UDFFS", true));
    ASSERT_THAT(run, Succeeds());
    const QString udfName(200, u'a'); // the letter that needed two bytes is cut off with the end
    EXPECT_EQ(In(folder, "7zz l -ba -tudf n.iso | awk '{print $NF}'"), udfName);
    EXPECT_EQ(JolietListing(folder, "n.iso"), QString(60, u'a') + ".txt");
    EXPECT_EQ(In(folder, "7zz e -so -tudf n.iso '" + udfName + "'"), "long");
}

} // namespace
} // namespace Quillax::Test
