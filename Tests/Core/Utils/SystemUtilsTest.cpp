/*
 * Checks helpers that touch the machine, such as user facts, file times, the registry and error
 * reports, along with natural sorting and type conversions. Facts about the system are compared
 * with what shell commands print, so the expected values come from outside the tested code. Some
 * tests build on their own earlier steps: registry values are written, read and then deleted, and
 * the bug report file carries over from one write to the next.
 */
#include "Core/Utils/ErrorReporting.h"
#include "Core/Utils/FileDate.h"
#include "Core/Utils/MiniReg.h"
#include "Core/Utils/NaturalSort.h"
#include "Core/Utils/Product.h"
#include "Core/Utils/SystemUtils.h"
#include "Core/Utils/TypeConversions.h"
#include "Core/Utils/Variants.h"

#include "Platform/Files/Stream.h"
#include "Platform/Text/Encoding.h"
#include "Platform/Values/Variant.h"
#include "Support/Test.h"

namespace Quillax::Test {
namespace {

QUILLAX_ENUM(TLetter, a, b, c);

} // namespace

TEST(SystemUtils, KnowsTheUserTheMachineAndItsFiles)
{
    // A user id without a name makes id fail. Its message is discarded and the comparison is then
    // with an empty text.
    EXPECT_EQ(TWindowsUtils::WindowsUserID(), ShellOutput("id -un 2>/dev/null || true").trimmed());
    EXPECT_EQ(TWindowsUtils::IsAdministrator(), ShellOutput("id -u") == "0\n");
    EXPECT_EQ(TWindowsUtils::MachineName(), ShellOutput("uname -n | cut -d. -f1").trimmed());
    // The variable is used here as one folder, so the test needs an environment in which it is not
    // a colon-separated list.
    EXPECT_EQ(GetProductIniFileName(), qEnvironmentVariable("XDG_CONFIG_DIRS") + "/Quillax/Orvanta5/Orvanta5.ini");
    EXPECT_EQ(GetProductUserIniFileName(), qEnvironmentVariable("XDG_CONFIG_HOME") + "/Orvanta5/Orvanta5.ini");
    EXPECT_EQ(Shell("test -d " + ShellWord(GetDefaultProjectDir())).ExitCode, 0);
}

TEST(NaturalSort, OrdersNumbersByValue)
{
    // The list is in ascending order, so the positions of two entries give the expected sign for
    // both directions and for an entry against itself. Equal numbers put more leading zeros first,
    // as file01 before file1, and the last number is too large for 64 bits.
    const QStringList sorted = {"10",    "a1b",   "a1",    "abc",     "ABD",    "file01",
                                "file1", "file2", "file9", "file010", "file10", "file99999999999999999999999"};
    for (int left = 0; left < sorted.size(); ++left)
        for (int right = 0; right < sorted.size(); ++right)
            EXPECT_TRUE((XPSortCompareStrings(sorted[left], sorted[right]) <=> 0) == (left <=> right))
                << sorted[left] << " and " << sorted[right];
    EXPECT_EQ(XPSortCompareStrings(u"ABC", u"abc"), 0);
}

TEST(TypeConversions, ReadSetsAndCharacters)
{
    // Reading ignores case and blanks, while writing follows the order in which the letters are
    // declared.
    EXPECT_EQ(TSetUtils::SetToStringJQ(TSetUtils::StringToSetJQ<TLetter>(u" [C, a]")), "[a,c]");
    EXPECT_TRUE(TSetUtils::StringToSetJQ<TLetter>(u"[]").IsEmpty());
    EXPECT_EQ(RaisedBy([] { TSetUtils::StringToSetJQ<TLetter>(u"[x]"); }), "Invalid Enum Value!");
    EXPECT_EQ(CharToHex(HexToChar("4a")), "4A");
    EXPECT_EQ(RaisedBy([] { HexToChar("4"); }), "Bad format of HexStr : 4");
}

TEST(VariantUtils, NameAndConvertValues)
{
    // The array flag is set aside and the element type gives the name.
    EXPECT_EQ(TVariantUtils::VarTypeName(VT_ARRAY | VT_BSTR), "String");
    EXPECT_EQ(TVariantUtils::VarTypeName(VT_I8), "Int64");
    EXPECT_EQ(TVariantUtils::VarTypeName(VT_UI8), "OleVariant");
    EXPECT_EQ(VarToInt(TVariant::Null()), 0);
    EXPECT_FALSE(TVariantUtils::VarCanConvertToString(TVariantArray::Of({1})));
}

TEST(FileDate, SetsOnlyTheChosenTime)
{
    const TScratchFolder folder{{"a", ""}};
    const TDateTime early = EncodeDateTime(2001, 2, 3, 4, 5, 6), late = EncodeDateTime(2011, 7, 8, 9, 10, 11);
    // All three times start out equal, so the access time read below shows whether setting the
    // modification time disturbed it.
    EXPECT_TRUE(SetFileTimes(folder / "a", early, early, early));
    EXPECT_TRUE(SetFileTimes(folder / "a", TFileTimes::ftModified, late));
    EXPECT_EQ(ShellOutput("date '+%F %T' -r " + ShellWord(folder / "a")), "2011-07-08 09:10:11\n");
    TDateTime time;
    EXPECT_TRUE(GetFileTimes(folder / "a", time, TFileTimes::ftAccessed));
    EXPECT_EQ(MilliSecondsBetween(time, early), 0);
    EXPECT_FALSE(GetFileTimes(folder / "missing", time, TFileTimes::ftAccessed));
    // The variable still held the earlier time, so a failed call must clear it.
    EXPECT_TRUE(time.IsZero());
}

TEST(MiniReg, KeepsTypedValues)
{
    constexpr TRootKey Root = HKEY_CURRENT_USER;
    const QString twoTexts = QString("a") + QChar(0) + "b";
    EXPECT_FALSE(RegSetString(Root, "NoKey", "x"));
    EXPECT_TRUE(RegSetMultiString(Root, "Mini\\Reg\\List", twoTexts));
    EXPECT_TRUE(RegSetDWORD(Root, "Mini\\Reg\\Number", 7));
    EXPECT_EQ(RegGetMultiString(Root, "mini\\reg\\list"), twoTexts);
    EXPECT_EQ(RegGetDWORD(Root, "Mini\\Reg\\Number"), 7u);
    // The value exists but is a number, and reading it as text fails instead of converting it.
    EXPECT_FALSE(RegGetString(Root, "Mini\\Reg\\Number"));
    EXPECT_EQ(RegEnumValues(Root, "Mini\\Reg"), "List\r\nNumber");
    EXPECT_TRUE(RegDelValue(Root, "Mini\\Reg\\List"));
    EXPECT_FALSE(RegValueExists(Root, "Mini\\Reg\\List"));
    EXPECT_FALSE(RegDelKey(Root, "\\Mini"));
    // Number is still in the key at this point, so the key goes together with its values.
    EXPECT_TRUE(RegDelKey(Root, "Mini\\Reg"));
    EXPECT_FALSE(RegKeyExists(Root, "Mini\\Reg\\Number"));
    EXPECT_EQ(RegEnumKeys(Root, "Mini"), "");
}

TEST(ErrorReporting, OnlyTheAssignedProcedureCanBeRemoved)
{
    // Static, so that the lambda can write to it without a capture.
    static QString reported;
    const TErrorReportingProcedure keep = [](const QString& text) { reported = text; };
    AssignGlobalErrorReportingProcedure(keep);
    // Another procedure is passed here, which must leave the assigned one in place to receive
    // "first".
    RemoveGlobalErrorReportingProcedure([](const QString&) {});
    ReportGlobalError("first");
    RemoveGlobalErrorReportingProcedure(keep);
    EXPECT_EQ(RaisedBy([] { ReportGlobalError("second"); }), "Unable to report global error : second");
    EXPECT_EQ(reported, "first");
}

TEST(ErrorReporting, TheNewestBugReportComesFirstAndNoLinkIsFollowed)
{
    const auto report = [] { return DecodeDetected(ReadAllBytes(GetBugReportFileName())); };
    WriteBugReportFile(QString(600000, 'x'));
    // The line end adds two characters. The size also shows that a single report is not trimmed
    // and that no older report was in the file.
    EXPECT_EQ(report().size(), 600002);
    WriteBugReportFile("new");
    // The new report comes first and the older content is cut to 524288 characters, which is 512
    // times 1024.
    EXPECT_TRUE(report() == "new\r\n" + QString(524288, 'x') + "\r\n(Excess information trimmed.)\r\n");

    const TScratchFolder folder{{"victim", "kept"}};
    // The report file becomes a link to victim, whose content must survive the next write.
    ShellOutput("ln -sf " + ShellWord(folder / "victim") + ' ' + ShellWord(GetBugReportFileName()));
    WriteBugReportFile("newer");
    EXPECT_EQ(folder.Read("victim"), "kept");
}

} // namespace Quillax::Test
