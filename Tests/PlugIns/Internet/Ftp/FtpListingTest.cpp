/*
 * Feeds listing lines straight to the parsers, without a server, and compares the items in a
 * compact text form. LIST lines are read against a fixed current time, because many of them carry
 * no year, while MLSD lines carry full dates in UTC. The last test covers the matching of reply
 * codes against the codes an action expects.
 */
#include "PlugIns/Internet/Ftp/Client/FtpListing.h"
#include "PlugIns/Internet/Ftp/Client/FtpReply.h"

#include "Support/Test.h"

namespace Quillax::Test {
namespace {

// Late December is chosen so that dates without a year fall on both sides of the turn to the year
// before.
const TDateTime Now = EncodeDateTime(2025, 12, 28, 12, 0, 0);

QString Shown(const TFtpListItem& item)
{
    return item.Name.Text() + '|' + EnumName(item.Kind) + '|' + QString::number(item.Size) + '|' +
           (item.Modified ? FormatDateTime(u"yyyy-mm-dd hh:nn:ss"_s, *item.Modified) : QString("none"));
}

TEST(FtpListing, ReadsUnixAndDosLinesAndKeepsNamesAsTheyStand)
{
    // With Now at Dec 28 12:00, "Dec 29 09:15" is less than a day ahead and keeps 2025, as a
    // server in a zone further east may send it, while "Dec 30 09:15" is further ahead and becomes
    // 2024. A size of -1 means that the line gives none.
    const struct {
        const char* Line;
        const char* Item;
    } cases[] = {
        {"-rw-r--r--    1 1000     1000         1234 Dec 27 09:15 a b.txt", "a b.txt|File|1234|2025-12-27 09:15:00"},
        {"-rw-r--r--    1 ftp      ftp             0 Dec 30 09:15 future", "future|File|0|2024-12-30 09:15:00"},
        {"-rw-r--r--    1 ftp      ftp             0 Dec 29 09:15 zone ahead", "zone ahead|File|0|2025-12-29 09:15:00"},
        {"drwxr-xr-x    2 0        0            4096 Mar  3  2019 old dir",
         "old dir|Directory|4096|2019-03-03 00:00:00"},
        {"lrwxrwxrwx    1 0        0               7 Jan  5 10:00 link -> target", "link|Link|7|2025-01-05 10:00:00"},
        {"-rw-r--r--    1 user           5 Jan  5 10:00  leading blank", " leading blank|File|5|2025-01-05 10:00:00"},
        {"prw-r--r--    1 0        0               0 Jan  5 10:00 fifo", "fifo|Other|0|2025-01-05 10:00:00"},
        {"12-28-25  01:05PM       <DIR>          Folder", "Folder|Directory|-1|2025-12-28 13:05:00"},
        {"02-01-99  12:30AM                 9876 file.TXT", "file.TXT|File|9876|1999-02-01 00:30:00"},
    };
    for (const auto& each : cases) {
        const TFtpListing listing = ParseListListing({"total 12", each.Line}, Now);
        // "total 12" must yield no item and no error, so one item remains of the two lines.
        ASSERT_EQ(listing.Items.size(), 1u) << each.Line;
        EXPECT_EQ(Shown(listing.Items[0]), each.Item);
    }
    EXPECT_EQ(ParseListListing({"12-28-25  01:05PM 5 x"}, Now).Format, TFtpListingFormat::Dos);
    EXPECT_EQ(
        ParseListListing({"drwx------ 2 0 0 6 Dec 1 10:00 .", "drwx------ 2 0 0 6 Dec 1 10:00 .."}, Now).Items.size(),
        0u);
}

TEST(FtpListing, FailsOnALineThatNoFormReadsRatherThanDropIt)
{
    // One readable line does not save the listing: the unreadable one after it fails the whole.
    EXPECT_THROW(ParseListListing({"-rw-r--r-- 1 0 0 5 Jan 5 10:00 ok", "garbage in the listing"}, Now), EFtpError);
    EXPECT_THROW(ParseMlsdListing({"no facts here"}), EFtpError);
}

TEST(FtpListing, ReadsMlsdFactsInUtcAndLeavesOutTheFolderItself)
{
    // The first space ends the facts, so "name; with" keeps its semicolon. Names of facts and
    // types are read in any case, and the fraction ".250" is dropped.
    const TFtpListing listing = ParseMlsdListing(
        {"type=cdir;modify=20251228120000; /pub", "type=file;size=42;modify=20251228120005.250;perm=r; name; with",
         "Type=DIR;Modify=20200101000000; sub", "type=OS.unix=symlink;size=3; ln"});
    ASSERT_EQ(listing.Items.size(), 3u);
    EXPECT_EQ(Shown(listing.Items[0]), "name; with|File|42|2025-12-28 12:00:05");
    EXPECT_TRUE(listing.Items[0].ModifiedIsUtc);
    EXPECT_EQ(Shown(listing.Items[1]), "sub|Directory|-1|2020-01-01 00:00:00");
    EXPECT_EQ(listing.Items[2].Kind, TFtpItemKind::Link);
}

TEST(FtpReply, AcceptsCodesByListOrClassAndAnEmptyListAsOneToThreeHundreds)
{
    EXPECT_TRUE(IsExpectedCode(250, ""));
    EXPECT_TRUE(IsExpectedCode(150, ""));
    EXPECT_FALSE(IsExpectedCode(550, ""));
    // A single digit stands for a class, so "2" accepts 257, whereas full codes match exactly: 226
    // is refused by "200;250".
    EXPECT_TRUE(IsExpectedCode(257, "2"));
    EXPECT_TRUE(IsExpectedCode(250, "200, 250"));
    EXPECT_FALSE(IsExpectedCode(226, "200;250"));
}

} // namespace
} // namespace Quillax::Test
