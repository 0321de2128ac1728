/*
 * Makes ISO images from selections of files and reads them back with isoinfo and 7-Zip, so that
 * names and contents are judged by programs other than the writer. The tests follow an image from
 * the choice of files, through the names it gives them in the Joliet and UDF trees, to the writing
 * of the output file. A recurring rule is that the output either becomes the whole new image or
 * stays as it was, with no temporary file beside it. Failing disks, stops and kills are brought
 * about to check that rule. One helper works below the action, on the image builder itself, to
 * change a source between building and reading.
 */
#include "PlugIns/CDBurner2/DiscTests.h"
#include "PlugIns/CDBurner2/Image/ImageBuilder.h"
#include "Support/Program.h"

#include <QSet>

#include <chrono>
#include <map>

#include <sys/resource.h>

namespace Quillax::Test {
namespace {

TEST(CreateISO, PutsExactlyTheSelectedFilesOnTheImage)
{
    // The names cover what a selection may trip over: hidden files and folders, names that differ
    // only in case, percent signs that must not be decoded, and a file that the third selection's
    // mask leaves out.
    const TScratchFolder folder{{"single.txt", "single"},        {"tree/a.txt", "a"},
                                {"tree/.hidden", "dot"},         {"tree/sub/b.txt", "b"},
                                {"tree/sub/B.TXT", "upper b"},   {"outside/linked.txt", "linked"},
                                {"found/a%20b.pdf", "pdf"},      {"found/deep/50%.txt", "percent"},
                                {"found/other.doc", "other"},    {"found/.secret.txt", "hidden"},
                                {"found/.dir/in.txt", "hidden"}, {"boot.img", std::string(2048, 'x')}};
    // A FIFO would block whoever opens it to read. Links to a folder and links to a file are both
    // present because they are treated differently.
    In(folder, "mkfifo tree/fifo && ln -s ../outside tree/linkdir && ln -s ../single.txt tree/link.txt && "
               "ln -s ../../outside found/deep/linkdir.txt");
    // The second selection keeps the subfolders of "tree". The third takes its mask as a regular
    // expression and puts what it finds straight into "\flat": "found/deep/50%.txt" becomes
    // "flat/50%.txt".
    const QStringList selections{
        Selection(folder / "single.txt", "\\docs\\one"),
        Selection(folder / "tree", "\\tree", true, "*.*", true),
        Selection(folder / "found", "\\flat", true, "(pdf|txt)$", true, true),
    };
    const auto run = RunActions(CreateISO(selections, folder / "out.iso")
                                    .Set("IncludeHiddenFiles", false)
                                    .Set("BootImage", folder / "boot.img")
                                    .Set("VolumeLabel", "LABEL"));
    ASSERT_THAT(run, Succeeds());
    EXPECT_THAT(run.Log(), HasText("ISO file writtten."));
    // The whole text is compared, so nothing else may warn: the FIFO within "tree" and the hidden
    // files are left out silently. The link to a file gives no warning either, as its target's
    // content is written.
    EXPECT_EQ(run.Warnings(), "Failed to add File: " + folder / "tree/linkdir" +
                                  " to : \\tree\r\nIt is a link to a folder\n" + "Failed to add File: " +
                                  folder / "found/deep/linkdir.txt" + " to : \\flat\r\nIt is a link to a folder");
    EXPECT_EQ(JolietListing(folder, "out.iso"),
              "docs docs/one docs/one/single.txt flat flat/50%.txt flat/a%20b.pdf tree tree/a.txt tree/link.txt "
              "tree/sub tree/sub/B.TXT tree/sub/b.txt");
    // 7-Zip shows the boot image as an entry of its own, which is no file of the tree.
    const QStringList entries = SevenZipListing(folder, "out.iso", "iso").split(u' ');
    EXPECT_TRUE(entries.front().startsWith("[BOOT]/"));
    EXPECT_EQ(entries.mid(1).join(u' '),
              "docs/one/single.txt:6 docs/one: docs: flat/50%.txt:7 flat/a%20b.pdf:3 flat: tree/a.txt:1 "
              "tree/link.txt:6 tree/sub/B.TXT:7 tree/sub/b.txt:1 tree/sub: tree:");
    const struct {
        const char* Path;
        const char* Content;
    } files[] = {{"/docs/one/single.txt", "single"}, {"/tree/a.txt", "a"},           {"/tree/link.txt", "single"},
                 {"/tree/sub/b.txt", "b"},           {"/tree/sub/B.TXT", "upper b"}, {"/flat/a%20b.pdf", "pdf"},
                 {"/flat/50%.txt", "percent"}};
    for (const auto& file : files)
        EXPECT_EQ(JolietFile(folder, "out.iso", file.Path), file.Content) << file.Path;
    const QString descriptor = In(folder, "isoinfo -d -i out.iso");
    EXPECT_THAT(descriptor, HasText("El Torito"));
    EXPECT_THAT(descriptor, HasText("Volume id: LABEL"));
    EXPECT_THAT(In(folder, "isoinfo -d -i out.iso"), HasText("Joliet"));
    // Both names that differ only in case are in the plain ISO 9660 tree too.
    EXPECT_EQ(In(folder, "isoinfo -f -i out.iso | grep -ci '^/TREE/SUB/B'"), "2");
}

TEST(CreateISO, WarnsOnceOfEachNameThatATreeHoldsChanged)
{
    // With the extension this name has 70 characters and the next one 110. The first exceeds the
    // shorter limit alone, the second both limits.
    const QString longer = QString(66, u'l') + ".txt";   // beyond Joliet's 64 characters
    const QString longest = QString(106, u'm') + ".txt"; // beyond what long Joliet names hold
    const TScratchFolder folder{
        {"src/a*b.txt", "1"}, {"src/a?b.txt", "2"}, {"src/plain name.txt", "3"}, {"src/x:y/in.txt", "4"}};
    folder.Write("src/" + longer, "5");
    folder.Write("src/" + longest, "6");
    const auto changed = [](const QString& original, const QString& written) {
        return "Name changed on the image: " + original + " -> " + written;
    };
    const struct {
        bool Udf;
        QStringList Written; ///< the Joliet names of the two long ones
    } cases[] = {
        // The image library's long Joliet names hold the first; the bridge cuts at Joliet's own length. Both keep
        // the extension.
        {false, {longer, QString(100, u'm') + ".txt"}},
        {true, {QString(60, u'l') + ".txt", QString(60, u'm') + ".txt"}},
    };
    for (const auto& test : cases) {
        const auto run = RunActions(
            CreateISO({Selection(folder / "src", "\\", true, "*.*", true)}, folder / "n.iso").Set("UDFFS", test.Udf));
        ASSERT_THAT(run, Succeeds()) << test.Udf;
        // Both names turn into "a_b.txt". The first one met keeps it, and the second gets the mark
        // "~1" before its extension.
        QStringList warnings{changed("a*b.txt", "a_b.txt"), changed("a?b.txt", "a_b~1.txt")};
        // Long Joliet names hold the 70 characters, so that case must not warn of this file.
        if (test.Written[0] != longer)
            warnings.append(changed(longer, test.Written[0]));
        // The folder "x:y" is reported once, and the file inside it not at all, because its own
        // name did not change.
        warnings << changed(longest, test.Written[1]) << changed("x:y", "x_y");
        EXPECT_EQ(run.Warnings(), warnings.join(u'\n')) << test.Udf;
        EXPECT_EQ(JolietListing(folder, "n.iso"),
                  "a_b.txt a_b~1.txt " + test.Written.join(u' ') + " plain name.txt x_y x_y/in.txt")
            << test.Udf;
        // Content "2" proves that the marked name belongs to "a?b.txt": the entries were not
        // swapped while being renamed.
        EXPECT_EQ(JolietFile(folder, "n.iso", "/a_b~1.txt"), "2") << test.Udf;
    }
}

TEST(CreateISO, AJolietNameCutToLengthKeepsItsExtensionAndOneDot)
{
    const auto letters = [](qsizetype count, char16_t letter) { return QString(count, letter); };
    // 74 characters and 107. The second has two dots, of which just the last part, ".gz", counts
    // as the extension.
    const QString a = letters(70, u'A') + ".txt", b = letters(100, u'B') + ".tar.gz";
    // With ".gz" kept, 61 of 64 characters are left for the stem: 60 letters and the dot of
    // ".tar". That dot is dropped, or the name would come out with two in a row.
    const QString d = letters(60, u'D') + ".tar.gz"; // cut just after the dot of ".tar"
    // Alike once cut, and then told apart by a mark.
    const QString c1 = letters(120, u'C') + "1.txt", c2 = letters(120, u'C') + "2.txt";
    // An extension that leaves no room for a stem is cut as the rest of the name is, and a mark goes at the end.
    const QString e1 = "e." + letters(120, u'E') + "1", e2 = "e." + letters(120, u'E') + "2";
    const QString f = letters(110, u'F') + ".d"; // a folder's name has no type to keep
    const TScratchFolder folder{
        {"src/" + a, "a"},   {"src/" + b, "b"},   {"src/" + d, "d"},   {"src/" + c1, "c1"},
        {"src/" + c2, "c2"}, {"src/" + e1, "e1"}, {"src/" + e2, "e2"}, {"src/" + f + "/in.txt", "in"}};
    const struct {
        bool Udf;
        QStringList Written; ///< the Joliet names of a, b, d, c1, c2, e1, e2 and f
    } cases[] = {
        {false,
         {a, letters(100, u'B') + ".gz", d, letters(100, u'C') + ".txt", letters(98, u'C') + "~1.txt",
          "e." + letters(102, u'E'), "e." + letters(100, u'E') + "~1", letters(103, u'F')}},
        {true,
         {letters(60, u'A') + ".txt", letters(61, u'B') + ".gz", letters(60, u'D') + ".gz", letters(60, u'C') + ".txt",
          letters(58, u'C') + "~1.txt", "e." + letters(62, u'E'), "e." + letters(60, u'E') + "~1", letters(64, u'F')}},
    };
    for (const auto& test : cases) {
        const auto run = RunActions(
            CreateISO({Selection(folder / "src", "\\", true, "*.*", true)}, folder / "j.iso").Set("UDFFS", test.Udf));
        ASSERT_THAT(run, Succeeds()) << test.Udf;
        // The expected names are in the order of the sources, whereas the listing is sorted, so
        // they are sorted here too. The folder is last in the list and brings one more entry, its
        // file.
        QStringList listing = test.Written;
        listing << test.Written.back() + "/in.txt";
        std::sort(listing.begin(), listing.end());
        EXPECT_EQ(JolietListing(folder, "j.iso"), listing.join(u' ')) << test.Udf;
        // Runs parallel to the first seven written names; the folder in eighth place has no
        // content and is checked by its file.
        const char* const contents[] = {"a", "b", "d", "c1", "c2", "e1", "e2"};
        for (int file = 0; file < 7; ++file)
            EXPECT_EQ(JolietFile(folder, "j.iso", "/" + test.Written[file]), contents[file]) << test.Udf;
        EXPECT_EQ(JolietFile(folder, "j.iso", "/" + test.Written.back() + "/in.txt"), "in") << test.Udf;
        // The UDF tree has room for the whole names, so cutting the Joliet names must leave it as
        // the sources are called.
        if (test.Udf) {
            QStringList whole{a + ":1",  b + ":1",  d + ":1",        c1 + ":2", c2 + ":2",
                              e1 + ":2", e2 + ":2", f + "/in.txt:2", f + ":"};
            std::sort(whole.begin(), whole.end());
            EXPECT_EQ(SevenZipListing(folder, "j.iso", "udf"), whole.join(u' '));
        }
    }
}

TEST(CreateISO, KeepsAnEntryWhoseNameAnotherWasGivenToTellItApart)
{
    // "a?b.txt" and the folder "f?" are told apart as "a_b~1.txt" and "f_~1", which files of the selection are
    // called too: both keep their own entry and content.
    const TScratchFolder folder{{"src/a*b.txt", "1"},   {"src/a?b.txt", "2"},   {"src/a_b~1.txt", "3"},
                                {"src/f*/in.txt", "4"}, {"src/f?/in.txt", "5"}, {"src/f_~1/in.txt", "6"}};
    for (const bool udf : {false, true}) {
        const auto run = RunActions(
            CreateISO({Selection(folder / "src", "\\", true, "*.*", true)}, folder / "k.iso").Set("UDFFS", udf));
        ASSERT_THAT(run, Succeeds()) << udf;
        EXPECT_THAT(run.Warnings(), Not(HasText("Failed to add"))) << udf;
        const QStringList listing = JolietListing(folder, "k.iso").split(u' ');
        // Three files, three folders and the one file in each of the folders.
        EXPECT_EQ(listing.size(), 9) << listing.join(u' ').toStdString();
        // A set drops duplicates, so equal sizes mean that no two entries share a path.
        EXPECT_EQ(QSet<QString>(listing.begin(), listing.end()).size(), listing.size()) << udf;
        // Which entry gets which name is left open. Sorted contents of "123456" show that each of
        // the six files is there exactly once.
        std::string contents;
        for (const QString& entry : listing)
            if (entry.endsWith(".txt"))
                contents += JolietFile(folder, "k.iso", "/" + entry);
        std::sort(contents.begin(), contents.end());
        EXPECT_EQ(contents, "123456") << udf;
    }
}

TEST(CreateISO, TellsApartManyNamesThatComeOutAlikeAboutAsFastAsOtherNames)
{
    // 4,000 names that differ only past what either tree holds, and 4,000 as long that differ at their start: a name
    // told apart costs a few look-ups, not one for each name that was told apart before it. Names of one length keep
    // the cost of their characters, which a sanitizer multiplies, out of the comparison.
    const TScratchFolder folder;
    In(folder, "python3 -c \"import os\nfor kind in ('alike', 'plain'):\n os.makedirs(kind)\n for n in range(4000):"
               "\n  name = 'x' * 110 + f'{n:05}' if kind == 'alike' else f'{n:05}' + 'x' * 110"
               "\n  open(kind + '/' + name + '.txt', 'w').close()\"");
    for (const bool udf : {false, true}) {
        std::map<QString, std::chrono::steady_clock::duration> took;
        for (const QString kind : {"alike", "plain"}) {
            const auto start = std::chrono::steady_clock::now();
            const auto run = RunActions(
                CreateISO({Selection(folder / kind, "\\", true, "*.*")}, folder / "n.iso").Set("UDFFS", udf));
            took[kind] = std::chrono::steady_clock::now() - start;
            ASSERT_THAT(run, Succeeds()) << kind.toStdString() << ' ' << udf;
        }
        // Makes sure that no name was lost, since leaving out clashing files would be fast as
        // well.
        EXPECT_EQ(In(folder, "isoinfo -J -f -i n.iso | wc -l").trimmed(), "4000") << udf;
        // The factor of 3 allows for the extra look-ups, and the 2 seconds keep short runs from
        // failing on chance delays. A cost that grew with each name already told apart would go
        // well beyond both.
        EXPECT_LT(took["alike"], 3 * took["plain"] + std::chrono::seconds(2)) << udf;
    }
}

TEST(CreateISO, WarnsOfAFifoNamedAloneAndStillWritesTheImage)
{
    const TScratchFolder folder{{"kept.txt", "kept"}};
    In(folder, "mkfifo pipe");
    // The FIFO comes first, so the image shows that the selection after it is still handled.
    const auto run =
        RunActions(CreateISO({Selection(folder / "pipe"), Selection(folder / "kept.txt")}, folder / "o.iso"));
    EXPECT_THAT(run, Succeeds());
    EXPECT_THAT(run.Warnings(), HasText("Failed to add File: " + folder / "pipe" + " to : \\"));
    EXPECT_EQ(JolietListing(folder, "o.iso"), "kept.txt");
}

TEST(CreateISO, ReportsEachFileOnceWhenAsked)
{
    const TScratchFolder folder{{"one.txt", "1"}, {"tree/two.txt", "2"}, {"tree/sub/three.txt", "3"}};
    const auto run = RunActions(
        CreateISO({Selection(folder / "one.txt", "\\a"), Selection(folder / "tree", "\\b", true, "*.txt", true)},
                  folder / "r.iso")
            .Set("ReportFilesAdded", true));
    ASSERT_THAT(run, Succeeds());
    const QString log = run.Log();
    // The full line is counted and then the bare name, so the file may not be mentioned in some
    // other wording either. The same is done below for a file found by a mask, whose line begins
    // with "Added: " and names the subfolder it went to.
    EXPECT_EQ(log.count("Added File: " + folder / "one.txt" + " to : \\a"), 1);
    EXPECT_EQ(log.count("one.txt"), 1);
    EXPECT_EQ(log.count("Added: " + folder / "tree/sub/three.txt" + " to : \\b\\sub"), 1);
    EXPECT_EQ(log.count("three.txt"), 1);
    EXPECT_THAT(log, HasText("Added FileSpec : " + folder / "tree/*.txt"));
}

TEST(CreateISO, StripsTheFileSetBaseAsWholeNames)
{
    // "basement" begins with the letters of "base": a base compared as plain text would cut into
    // the longer name.
    const TScratchFolder folder{{"base/top.txt", "top"}, {"base/sub/in.txt", "in"}, {"basement/x.txt", "x"}};
    const TNode create = CreateISO({}, folder / "set.iso").Set("UseFileSet", true).Set("FileSetName", "Set");
    // The file set runs first and the image action then takes its files by the name "Set".
    auto run = RunActions(FileSet(folder / "base", "*.*", true), create);
    ASSERT_THAT(run, Succeeds());
    EXPECT_EQ(JolietListing(folder, "set.iso"), "sub sub/in.txt top.txt");

    // Outside its base a file keeps its whole folder, less the leading "/"; an empty base is none.
    run = RunActions(FileSet(folder / "basement", "*.*"), create.Set("FileSetName", "Set"));
    ASSERT_THAT(run, Succeeds());
    EXPECT_EQ(JolietListing(folder, "set.iso"), "x.txt");
}

TEST(CreateISO, PlacesAFileSetFileByItsFolderLessTheWholeNamesOfTheBase)
{
    const struct {
        const char *File, *Base, *Folder;
    } cases[] = {
        {"/data/x/f.txt", "/data/", "x"}, {"/data/x/f.txt", "/data", "x"},
        {"/data/f.txt", "/data/", ""},    {"/database/f.txt", "/data/", "database"},
        {"/data/x/f.txt", "", "data/x"},  {"/Data/x/f.txt", "/data/", "Data/x"},
    };
    // The folder comes as a list of names; a file right in the base gives an empty list, which
    // joins to "".
    for (const auto& test : cases)
        EXPECT_EQ(FileSetImageFolder(test.File, test.Base).join(u'/'), test.Folder) << test.File << " " << test.Base;
}

TEST(CreateISO, FailsWhenAFolderOfTheImageCannotBeMade)
{
    const TScratchFolder folder{{"x", "a file"}, {"tree/a.txt", "a"}};
    // The first selection puts a file "x" at the top of the image, and the second needs a folder
    // of that name in the same place.
    const auto run = RunActions(
        CreateISO({Selection(folder / "x"), Selection(folder / "tree", "\\x", true, "*.*")}, folder / "f.iso"));
    EXPECT_THAT(run, FailsWith("Error in Force Directories  : A file of the image has the name x"));
    EXPECT_THAT(run, FailsWith("Failed to create ISO."));
    // The clash arises while the tree is put together, and no output file may be left from it.
    EXPECT_FALSE(folder.Exists("f.iso"));
}

TEST(CreateISO, FailsOnAMissingFileOnlyWhenAsked)
{
    const TScratchFolder folder{{"here.txt", "here"}};
    const TNode create = CreateISO({Selection(folder / "gone.txt"), Selection(folder / "here.txt")}, folder / "m.iso");
    // Without the setting a missing file ends the action, even though another file of the
    // selection exists.
    EXPECT_THAT(RunActions(create), FailsWith("Error: " + folder / "gone.txt" + " does not exist"));
    EXPECT_FALSE(folder.Exists("m.iso"));
    const auto run = RunActions(create.Set("FailIfFilesMissing", false));
    EXPECT_THAT(run, Succeeds());
    // The same missing file now gives one warning and nothing else, and the run counts as a
    // success.
    EXPECT_EQ(run.Warnings(), "Warning: " + folder / "gone.txt" + " does not exist");
}

TEST(CreateISO, EnforcesTheSizeLimitToTheBlock)
{
    const TScratchFolder folder;
    // Gives the size of the image for a source of that many bytes. The source is sparse, so its
    // size can be set at will without writing data.
    const auto sizeWith = [&](std::int64_t bytes) {
        In(folder, "truncate -s " + QString::number(bytes) + " data");
        EXPECT_THAT(RunActions(CreateISO({Selection(folder / "data")}, folder / "s.iso")), Succeeds());
        return In(folder, "stat -c %s s.iso").toLongLong();
    };
    const std::int64_t megaByte = 1024 * 1024;
    // The middle term is what the image adds to its content. Were it 400 KiB, the source would get
    // 624 KiB and the image exactly 1 MiB.
    const std::int64_t fileSize = megaByte - (sizeWith(megaByte / 2) - megaByte / 2);
    // The subtraction holds only if the overhead is the same for both sizes, so this is checked
    // before the limits are tried.
    ASSERT_EQ(sizeWith(fileSize), megaByte);
    const TNode limited =
        CreateISO({Selection(folder / "data")}, folder / "s.iso").Set("FailIfBigImage", true).Set("MaxImageSize", 1);
    // An image of exactly the limit still passes.
    const auto fits = RunActions(limited);
    EXPECT_THAT(fits, Succeeds());
    EXPECT_THAT(fits.Log(), HasText("Image Size is : 1024KB"));
    // One byte more takes up another block, and the image is over the limit though the rounded
    // message shows 1MB on both sides. The old image is removed so that the last check can tell
    // whether a new one was written.
    In(folder, "rm s.iso && truncate -s " + QString::number(fileSize + 1) + " data");
    const auto over = RunActions(limited);
    EXPECT_THAT(over, FailsWith("Image Size is too big : 1MB - Max set at 1MB"));
    EXPECT_THAT(over.Log(), Not(HasText("ISO file writtten.")));
    EXPECT_FALSE(folder.Exists("s.iso"));
}

TEST(CreateISO, KeepsAnOutputThatIsOneOfItsSources)
{
    const TScratchFolder folder{{"a.txt", "precious"}};
    // Opening the output for writing in the usual way would empty the source before it was read.
    const auto run = RunActions(CreateISO({Selection(folder / "a.txt")}, folder / "a.txt"));
    EXPECT_THAT(run, FailsWith("Unabled to create output ISO file : Device or resource busy"));
    EXPECT_EQ(folder.Read("a.txt"), "precious");

    // A FIFO that nobody reads fails at once rather than hanging the run.
    In(folder, "mkfifo pipe.iso");
    EXPECT_THAT(RunActions(CreateISO({Selection(folder / "a.txt")}, folder / "pipe.iso")),
                FailsWith("Unabled to create output ISO file : No such device or address"));
}

TEST(CreateISO, FailsOnAFullDiskAndKeepsTheOldImage)
{
    const TScratchFolder folder;
    RunSandboxed(folder, [&] {
        MountSmallDisk(folder / "small", 256 * 1024);
        // An image from before, to be kept: the new one fails for lack of room, and the old
        // checksum must still hold.
        In(folder, "head -c 1000000 /dev/urandom > big && head -c 100000 /dev/urandom > small/out.iso");
        const QString old = In(folder, "md5sum < small/out.iso");
        const auto run = RunActions(CreateISO({Selection(folder / "big")}, folder / "small/out.iso"));
        EXPECT_THAT(run, FailsWith("No space left on device"));
        EXPECT_THAT(run.Log(), Not(HasText("ISO file writtten.")));
        EXPECT_EQ(In(folder, "md5sum < small/out.iso"), old);
        // Nothing but the old image may be left, so the partly written file has to be removed as
        // well; "lost+found" belongs to the file system.
        EXPECT_EQ(In(folder, "ls -A small | grep -v lost+found"), "out.iso");
    });
}

TEST(CreateISO, WarnsOfAnUnreadableFileAndKeepsTheRestOfItsFolder)
{
    // There is a file on either side of the unreadable one by name, so giving up at the failure
    // would show in the listing.
    const TScratchFolder folder{{"tree/a.txt", "a"}, {"tree/shut.txt", "s"}, {"tree/z.txt", "z"}};
    RunUnprivileged(folder, [&] {
        In(folder, "chmod 0 tree/shut.txt");
        const auto run = RunActions(CreateISO({Selection(folder / "tree", "\\", true, "*.txt")}, folder / "u.iso"));
        EXPECT_THAT(run, Succeeds());
        EXPECT_THAT(run.Warnings(), HasText("Failed to add File: " + folder / "tree/shut.txt" + " to : \\"));
        EXPECT_EQ(JolietListing(folder, "u.iso"), "a.txt z.txt");
    });
}

TEST(CreateISO, OpensEachFileOnlyWhileItIsWritten)
{
    const TScratchFolder folder;
    In(folder, "python3 -c \"import os\nfor d in range(100):\n os.makedirs(f'many/{d}')\n for f in range(200):"
               "\n  open(f'many/{d}/{f}.txt','w').write(str(f))\"");
    RunSandboxed(folder, [&] {
        // Far fewer descriptors than the 100 * 200 files, so holding each file open from the time
        // it is added would fail. The hard limit is lowered as well, which cannot be raised again
        // without privileges.
        const rlimit few{256, 256};
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &few), 0);
        for (const bool udf : {false, true}) {
            const auto run =
                RunActions(CreateISO({Selection(folder / "many", "\\", true, "*.*", true)}, folder / "many.iso")
                               .Set("UDFFS", udf));
            ASSERT_THAT(run, Succeeds()) << udf;
            // Counts the files to show that none was dropped, as one that could not be opened
            // would be; the line below then samples a content.
            EXPECT_EQ(In(folder, "isoinfo -J -f -i many.iso | grep -c txt"), "20000") << udf;
            EXPECT_EQ(JolietFile(folder, "many.iso", "/57/123.txt"), "123") << udf;
        }
    });
}

TEST(CreateISO, AStopOrATerminateEndsTheWritingAndKeepsTheOldImage)
{
    const TScratchFolder folder{{"h.iso", "the old image"}};
    // A sparse file costs almost no room and keeps the writer busy long enough for the stop to
    // come in the middle.
    In(folder, "truncate -s 3G huge");
    for (const bool terminate : {false, true}) {
        auto run = Prepare(CreateISO({Selection(folder / "huge")}, folder / "h.iso"));
        run.Start().AwaitLine("Writing to file...");
        terminate ? run.Terminate() : run.Stop();
        EXPECT_THAT(run, FailsWith("Aborted")) << terminate;
        EXPECT_THAT(run.Log(), Not(HasText("ISO file writtten."))) << terminate;
        EXPECT_EQ(folder.Read("h.iso"), "the old image") << terminate;
        // The exact listing also rules out a partly written image under a temporary name.
        EXPECT_EQ(In(folder, "ls -A | tr '\\n' ' '"), "h.iso huge") << terminate;
    }
}

TEST(CreateISO, AStopBeforeTheImageTakesItsNameDiscardsItAndOneAfterKeepsIt)
{
    const TScratchFolder folder{{"a.txt", "new"}};
    const struct {
        QString Synced;
        bool Kept; ///< The new image
    } cases[] = {
        {folder.Path() + "/", false}, // the image, before it has its name
        {folder.Path(), true},        // the folder, which holds its name
    };
    for (const auto& test : cases) {
        // The case before may have replaced the image, so each starts from the old one again.
        folder.Write("h.iso", "the old image");
        auto run = Prepare(CreateISO({Selection(folder / "a.txt")}, folder / "h.iso"));
        THeldStop hold(run, test.Synced);
        // The sync is held until the run has logged that it noticed the stop. That fixes on which
        // side of the renaming the stop falls, which timing alone could not do.
        run.Start().AwaitLine("Waiting to abort...");
        hold.Release();
        run.Finish();
        EXPECT_THAT(run, FailsWith(test.Kept ? "Stop signalled." : "Aborted")) << test.Kept;
        // The log, the error and the file have to agree: a kept image is reported as written and
        // the stop merely as signalled, a discarded one as aborted.
        EXPECT_EQ(run.Log().contains("ISO file writtten."), test.Kept) << test.Kept;
        EXPECT_EQ(folder.Read("h.iso") == "the old image", !test.Kept) << test.Kept;
        EXPECT_EQ(In(folder, "ls -A | tr '\\n' ' '"), "a.txt h.iso") << test.Kept;
    }
}

TEST(CreateISO, AKillLeavesTheOldImageOrTheWholeNewOne)
{
    const TScratchFolder folder;
    In(folder, "head -c 64M /dev/urandom > big && head -c 3000000 /dev/urandom > out.iso && cp out.iso old.iso");
    // The action is saved as a project and run by a process of its own, so that the kill ends that
    // process and not the test.
    Prepare(CreateISO({Selection(folder / "big")}, folder / "out.iso")).SaveAs(folder / "make.ovp5");
    const QString create = OrvantaCommand({folder / "make.ovp5"}) + " >/dev/null 2>&1";
    const QString bigSum = In(folder, "md5sum < big");
    // From before the image is laid out to after it is written.
    for (int kill = 0; kill < 8; ++kill) {
        const QString delay = QString::number(0.05 + 0.12 * kill);
        // "$!" is the process just started. The closing "true" keeps the status that "wait" gives
        // for a killed process from becoming that of the whole line.
        In(folder, create + " & sleep " + delay + "; kill -KILL $!; wait; true");
        // Two outcomes are allowed. An output equal to the old image needs no more checks; any
        // other has to be complete, which the checksum of the file read out of it shows.
        if (In(folder, "cmp -s out.iso old.iso && echo old || echo new") == "old")
            continue;
        EXPECT_EQ(In(folder, "isoinfo -J -x /big -i out.iso | md5sum"), bigSum) << delay;
        // Puts the old image back, or the next pass would take this new one for a change of its
        // own.
        In(folder, "cp old.iso out.iso");
    }
    // Takes the known files off the listing; whatever remained would be left over from a killed
    // run.
    EXPECT_EQ(In(folder, "ls -A | grep -v -x -e big -e old.iso -e out.iso -e 'make[.].*' | tr '\\n' ' '"), "");
    // A run that is left alone must still work after all the kills.
    const auto run = RunActions(CreateISO({Selection(folder / "big")}, folder / "out.iso"));
    ASSERT_THAT(run, Succeeds());
    EXPECT_EQ(In(folder, "isoinfo -J -x /big -i out.iso | md5sum"), bigSum);
}

TEST(CreateISO, ReadsALargeFileInLargeBlocks)
{
    const TScratchFolder folder;
    In(folder, "head -c 16M /dev/urandom > big");
    Prepare(CreateISO({Selection(folder / "big")}, folder / "big.iso")).SaveAs(folder / "make.ovp5");
    // The leak checker cannot stop a process that strace follows; the address checks go on.
    In(folder, "ASAN_OPTIONS=\"${ASAN_OPTIONS:-} detect_leaks=0\" strace -f -qq -e trace=read -o reads " +
                   OrvantaCommand({folder / "make.ovp5"}) + " >/dev/null");
    // The writer's thread and the one that takes the image from it then meet once a block rather than each 2 KiB.
    EXPECT_LT(In(folder, "grep -c '= 2048$' reads || true").toInt(), 100);
    EXPECT_EQ(In(folder, "isoinfo -J -x /big -i big.iso | md5sum"), In(folder, "md5sum < big"));
}

/// Builds an image of one file, changes the file by `change`, and reads the image: the bytes that came, or -1 when
/// the read raised.
std::int64_t ReadAfterChange(const TScratchFolder& folder, const QString& change, int fileSystems)
{
    // Counts what the stream gave before its end. It is set to -1 on an error, however much came
    // before that.
    std::int64_t delivered = 0;
    const auto run = RunActions(Do("Build", [&](TJQAction& action) {
        TCreateFileSystemParams params;
        params.Action = &action;
        params.FileList.Add(Selection(folder / "source"));
        params.FileSystems = fileSystems;
        // Returning false fails the action, which the check of the run after it then reports.
        if (!TImageBuilder::CreateMediaFileSystem(params))
            return false;
        // The right moment for the change: the image is laid out with the source's old size, and
        // its data has not been read yet.
        In(folder, change);
        std::vector<char> buffer(1 << 16);
        try {
            const auto stream = DiscKit().OpenStream(*params.Image);
            for (std::int64_t got; (got = stream->Read(buffer.data(), std::int64_t(buffer.size()))) > 0;)
                delivered += got;
        } catch (const EDiscError&) {
            delivered = -1;
        }
        // An image of full length would mean that the missing data had been filled up with
        // something else. Both a short stream and an error (-1) pass.
        EXPECT_LT(delivered, params.TotalBlocks * params.BlockSize) << change;
        return true;
    }));
    EXPECT_THAT(run, Succeeds());
    return delivered;
}

TEST(CreateISO, NeverPadsASourceThatShrankOrVanishedBeforeWriting)
{
    const TScratchFolder folder;
    for (const int fileSystems : {fsISO9660 | fsJoliet, fsJoliet | fsUDF})
        for (const QString change : {"truncate -s 1000 source", "rm source"}) {
            // Made anew for each change, since the one before has cut or removed it.
            In(folder, "head -c 300000 /dev/urandom > source");
            // The result is not needed here, because the helper itself checks that the image came
            // out short.
            ReadAfterChange(folder, change, fileSystems);
        }
}

} // namespace
} // namespace Quillax::Test
