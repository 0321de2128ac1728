#include "PlugIns/CDBurner2/DiscTests.h"

namespace Quillax::Test {
namespace {

/// The entries of an image's ISO 9660 tree, or with `-J` its Joliet tree, each with the year that its record holds,
/// sorted.
QString IsoYears(const TScratchFolder& folder, const QString& image, const QString& tree)
{
    return In(folder, "isoinfo -l " + tree + " -i " + ShellWord(image) +
                          " | awk '/^Directory listing of /{d=$4} /\\]  /{n=substr($0, index($0, \"]  \") + 3);"
                          " sub(/ +$/, \"\", n); sub(/;1$/, \"\", n); if (n != \".\" && n != \"..\")"
                          " print d n \":\" $8}' | LC_ALL=C sort")
        .replace(u'\n', u' ');
}

/// The year that the record of the image's root holds in its ISO 9660 tree, or with `-J` in its Joliet tree.
QString RootYear(const TScratchFolder& folder, const QString& image, const QString& tree)
{
    return In(folder, "isoinfo -l " + tree + " -i " + ShellWord(image) + " | awk '/\\]  \\. *$/{print $8; exit}'");
}

/// The entries of an image's UDF tree with the year of their modification, sorted.
QString UdfYears(const TScratchFolder& folder, const QString& image)
{
    return In(folder, "7zz l -ba -slt -tudf " + ShellWord(image) +
                          " | awk -F' = ' '/^Path/{p=$2} /^Modified/{print \"/\" p \":\" substr($2, 1, 4)}'"
                          " | LC_ALL=C sort")
        .replace(u'\n', u' ');
}

TEST(FileTimes, EachTreeCarriesTheSourcesTimesOnlyWhenAsked)
{
    const TScratchFolder folder{{"src/old.txt", "old"}, {"src/sub/in.txt", "in"}};
    In(folder, "touch -d @1000000000 src/old.txt && touch -d '2003-03-03 03:03:03Z' src/sub/in.txt src/sub && "
               "touch -d '1999-09-09Z' src");
    UseAliases({{"disc", FileDrive(folder / "disc.iso")}, {"udf", FileDrive(folder / "udf.iso")}});
    const QStringList files{Selection(folder / "src", "\\", true, "*.*", true)};
    const TNode burn = Action("action.burner.burn", {{"FileListStr", files.join(u'\n')}, {"CDBurner", "disc"}});
    const QString iso = "/OLD.TXT:2001 /SUB/IN.TXT:2003 /SUB:2003";
    const QString joliet = "/old.txt:2001 /sub/in.txt:2003 /sub:2003";
    const struct {
        const char* Image;
        TNode Action;
        QString Iso; ///< Empty where the image has no ISO 9660 tree of its own
        bool Udf;
    } cases[] = {
        {"made.iso", CreateISO(files, folder / "made.iso"), iso, false},
        {"made-udf.iso", CreateISO(files, folder / "made-udf.iso").Set("UDFFS", true), {}, true},
        {"disc.iso", burn, iso, false},
        {"udf.iso", burn.Set("CDBurner", "udf").Set("UDFFS", true), iso, true},
    };
    for (const auto& test : cases) {
        const auto run = RunActions(test.Action.Set("PreserveFileDateTime", true));
        ASSERT_THAT(run, Succeeds()) << test.Image;
        EXPECT_EQ(IsoYears(folder, test.Image, "-J"), joliet) << test.Image;
        // The root stands for the one folder that the image is made of.
        EXPECT_EQ(RootYear(folder, test.Image, "-J"), "1999") << test.Image;
        if (!test.Iso.isEmpty()) {
            EXPECT_EQ(IsoYears(folder, test.Image, ""), test.Iso) << test.Image;
            EXPECT_EQ(RootYear(folder, test.Image, ""), "1999") << test.Image;
        }
        if (test.Udf) {
            EXPECT_EQ(UdfYears(folder, test.Image), "/old.txt:2001 /sub/in.txt:2003 /sub:2003") << test.Image;
        }
        // Without the setting every entry has the time of the run.
        In(folder, "rm " + ShellWord(test.Image));
        ASSERT_THAT(RunActions(test.Action.Set("PreserveFileDateTime", false)), Succeeds()) << test.Image;
        const QString shown = IsoYears(folder, test.Image, "-J") + " " +
                              (test.Iso.isEmpty() ? QString() : IsoYears(folder, test.Image, "")) + " " +
                              (test.Udf ? UdfYears(folder, test.Image) : QString());
        EXPECT_THAT(shown, testing::AllOf(Not(HasText(":2001")), Not(HasText(":2003")), HasText("/sub:")))
            << test.Image;
        EXPECT_NE(RootYear(folder, test.Image, "-J"), "1999") << test.Image;
    }
    // A file set's folders take the times of the folders that its files lie in.
    const auto run = RunActions(FileSet(folder / "src", "*.*", true), CreateISO({}, folder / "set.iso")
                                                                          .Set("UseFileSet", true)
                                                                          .Set("FileSetName", "Set")
                                                                          .Set("PreserveFileDateTime", true));
    ASSERT_THAT(run, Succeeds());
    EXPECT_EQ(IsoYears(folder, "set.iso", "-J"), joliet);
    // The root of an image of more than one source stands for none of them.
    const auto two =
        RunActions(CreateISO({files.front(), Selection(folder / "src/old.txt", "\\again")}, folder / "two.iso")
                       .Set("PreserveFileDateTime", true));
    ASSERT_THAT(two, Succeeds());
    EXPECT_NE(RootYear(folder, "two.iso", "-J"), "1999");
}

} // namespace
} // namespace Quillax::Test
