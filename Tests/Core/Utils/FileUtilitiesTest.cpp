#include "Core/Utils/Bitmap.h"
#include "Core/Utils/BufferedFileStream.h"
#include "Core/Utils/BufferedTextFileBuilder.h"
#include "Core/Utils/FileMutex.h"
#include "Core/Utils/Files.h"
#include "Core/Utils/LockList.h"
#include "Core/Utils/Path.h"
#include "Core/Utils/SelectDirCallback.h"
#include "Core/Utils/StreamReader.h"
#include "Platform/Files/OSError.h"
#include "Support/Sandbox.h"
#include "Support/Test.h"

#include <future>
#include <random>
#include <sys/wait.h>

using namespace std::literals;

namespace Quillax::Test {

TEST(BufferedTextFileBuilder, WritesTheMarkAndThePiecesAndRemembersItsSize)
{
    TScratchFolder folder;
    auto builder = CreateBufferedTextFileBuilder(folder / "log", TOpenMode::Create, 8, true, TEncoding::Utf8);
    EXPECT_TRUE(builder->IsEmpty());
    builder->AppendLine("first");
    for (const QChar half : QString("\U0001F600"))
        builder->AppendChar(half);
    EXPECT_FALSE(builder->IsEmpty());
    EXPECT_EQ(builder->GetSize(), 14);
    builder->SetPosition(3);
    builder->Append("F");
    builder->Close();
    builder->Flush();
    EXPECT_EQ(folder.Read("log"), "\uFEFFFirst\r\n\U0001F600");
    EXPECT_EQ(builder->GetSize(), 14);
    EXPECT_EQ(RaisedBy([&] { builder->GetPosition(); }), "File is Closed!");
    builder.reset();
    EXPECT_FALSE(folder.Exists("log"));

    builder = CreateBufferedTextFileBuilder("/dev/full", TOpenMode::Write, 1024, false);
    builder->Append("lost");
    EXPECT_THROW(builder->Close(), EWriteError);
}

TEST(BufferedFileStream, BehavesLikeMemoryAroundPageEdges)
{
    TScratchFolder folder;
    TMemoryStream model;
    {
        TpsBufferedFileStream stream(folder / "f", 1000, TOpenMode::Create);
        EXPECT_EQ(stream.PageSize(), 1024);
        std::mt19937 random(1);
        for (int step = 0; step < 3000; ++step) {
            const int amount = random() % 12 * 256 + (random() % 4 == 0);
            const int operation = random() % 7;
            if (operation == 0) {
                ASSERT_EQ(stream.ReadBytes(amount), model.ReadBytes(amount)) << step;
            }
            for (TStream* each : std::initializer_list<TStream*>{&stream, &model}) {
                if (operation == 1)
                    each->SetSize(amount * 2);
                else if (operation >= 5)
                    each->WriteBytes(QByteArray(amount, char(step)));
                else if (operation >= 2)
                    each->SetPosition(std::min<std::int64_t>(amount, each->Size()));
            }
        }
        EXPECT_THROW(stream.Seek(1, TSeekOrigin::End), EOSError);
    }
    EXPECT_EQ(folder.Read("f"), model.Bytes().toStdString());
    EXPECT_EQ(TpsBufferedFileStream(folder / "f", 100000, TOpenMode::Read).PageSize(), 32768);
}

TEST(FileMutex, TwoProcessesContendUnderTwoSpellingsAndAKillFreesTheLock)
{
    // Among processes a file has a lock once it is there.
    TScratchFolder folder{{"real/un\x1Bsaved.ini", ""}};
    std::filesystem::create_directory_symlink("real", (folder / "link").toStdString());
    RunSandboxed(folder, [&] {
        TFileMutex mutex;
        const pid_t holder = fork();
        if (holder == 0) {
            mutex.Acquire(folder / "real/un\x1Bsaved.ini");
            raise(SIGSTOP);
        }
        ASSERT_EQ(waitpid(holder, nullptr, WUNTRACED), holder);
        mutex.TimeOut = 20ms;
        const QString other = folder / "link/./un\x1Bsaved.ini";
        EXPECT_EQ(RaisedBy([&] { mutex.Acquire(other); }),
                  "Timed out waiting 20ms for lock on file " + folder / "link/./un\\x1Bsaved.ini");
        EXPECT_TRUE(mutex.Acquire(folder / "real/Unsaved.ini"));
        kill(holder, SIGKILL);
        mutex.TimeOut = 40s;
        EXPECT_TRUE(mutex.Acquire(other));
    });
}

TEST(LockList, NamesIgnoreCaseAndLiveOnlyWhileInUse)
{
    TJQLockList list;
    const auto useElsewhere = [&](const char* name) {
        return std::async(std::launch::async, [&list, name] {
            list.LockObject(name);
            list.UnlockObject(name);
        });
    };
    list.UnlockObject("never locked");
    list.LockObject("Build");
    list.LockObject("BUILD");
    auto waiter = useElsewhere("build");
    useElsewhere("other").get();
    list.UnlockObject("Build");
    EXPECT_EQ(waiter.wait_for(20ms), std::future_status::timeout);
    list.UnlockObject("Build");
    waiter.get();
    EXPECT_EQ(list.Count(), 0);
}

TEST(FileReader, DetectsAndReportsTheEncoding)
{
    const std::tuple<std::string, QString, TEncoding, bool> cases[] = {
        {"plain", "plain", TEncoding::Ascii, false},
        {"caf\xC3\xA9", "caf\u00E9", TEncoding::Utf8, false},
        {"caf\xE9", "caf\u00E9", TEncoding::Windows1252, false},
        {"\xE0\x80\xA0", "\u00E0\u20AC\u00A0", TEncoding::Windows1252, false},
        {"\xEF\xBB\xBFx", "x", TEncoding::Utf8, true},
        {"\xFE\xFF\0x"s, "x", TEncoding::Utf16BE, true}};
    for (const auto& [bytes, text, expected, expectsMark] : cases) {
        TScratchFolder folder{{"in", bytes}};
        std::optional<TEncoding> encoding;
        bool hasMark = false;
        EXPECT_EQ(TFileReader::LoadFromFile(folder / "in", encoding, hasMark), text);
        EXPECT_EQ(encoding, expected);
        EXPECT_EQ(hasMark, expectsMark);
        TFileWriter::SaveToFile(folder / "out", text, hasMark, *encoding);
        EXPECT_EQ(folder.Read("out"), bytes);
    }
    EXPECT_THROW(TFileReader::LoadFromFile("/no/such/file"), EFOpenError);
}

TEST(StreamReader, ReadsTheSameLinesWhereverItsBufferEnds)
{
    for (const TEncoding encoding : {TEncoding::Ansi, TEncoding::Utf8, TEncoding::Utf16BE}) {
        for (int length = 50; length < 130; ++length) {
            const QString first = QString(length, u'x') + u"\u00E9\U0001F600"_s;
            TMemoryStream stream(ByteOrderMark(encoding) + Encode(QString(first + "\r\n\nb\rrest\n"), encoding));
            TStreamReader reader(stream, TEncoding::Ansi, true, 1);
            EXPECT_EQ(reader.CurrentEncoding(), encoding);
            for (const QString& line : {first, QString(), u"b"_s})
                EXPECT_EQ(reader.ReadLine(), line);
            EXPECT_EQ(reader.ReadToEnd(), "rest\n");
            EXPECT_TRUE(reader.EndOfStream());
        }
    }
}

TEST(FileInfo, GivesTimesChecksumsAndFreeNames)
{
    TScratchFolder folder{{"digits", "123456789"}};
    ShellOutput("touch -d '2020-01-02 03:04:05.5' " + ShellWord(folder / "digits"));
    EXPECT_EQ(TFileInfo::GetFileCRC(folder / "digits"), "$CBF43926");
    EXPECT_EQ(DateTimeToIso8601(TFileInfo::GetFileDateTime(folder / "digits")), "2020-01-02T03:04:05.500");
    EXPECT_TRUE(TFileInfo::GetFileDateTime(folder / "missing").IsZero());

    TDateTime created, modified;
    std::int64_t size = 0;
    EXPECT_FALSE(TFileInfo::GetFileInfo(folder.Path(), created, size, modified));
    ASSERT_TRUE(TFileInfo::GetFileInfo(folder / "dig*", created, size, modified));
    EXPECT_EQ(size, 9);
    EXPECT_EQ(DateTimeToIso8601(modified), "2020-01-02T03:04:04.000");

    for (const char* name : {"/log.txt", "/log1.txt", "/log2.txt"})
        EXPECT_EQ(TFileInfo::GetUniqueTempFile("log", ".txt"), TPathUtils::GetTemporaryPath() + name);
    EXPECT_EQ(TFileInfo::GetUniqueTempFile("no/folder", ".txt"), "");
    EXPECT_TRUE(TFileInfo::IsFileSameExceptExt("a\\name.txt", "a/name"));
    EXPECT_FALSE(TFileInfo::IsFileSameExceptExt("a/name.txt", "a/Name.doc"));
}

TEST(BitmapUtils, RoundTripsAPictureAndRefusesWhatIsNone)
{
    const QString text = TBitmapUtils::GetBitmapAsString(TBitmap::Blank(3, 2));
    EXPECT_TRUE(text.startsWith("424D4E000000"));
    TBitmap bitmap;
    TBitmapUtils::SetBitmapFromString(text, bitmap);
    for (const QString& bad : QStringList{"no picture", "424D", text.chopped(2), "00" + text.mid(2)})
        EXPECT_THROW(TBitmapUtils::SetBitmapFromString(bad, bitmap), EInvalidGraphic) << bad;
    EXPECT_EQ(bitmap, TBitmap::Blank(3, 2));
    EXPECT_EQ(QSize(bitmap.Width(), bitmap.Height()), QSize(3, 2));
}

TEST(PathUtils, CompressesWithoutLeavingTheBase)
{
    const char* cases[][3] = {{"", "..\\x", "../x"},
                              {"", "a\\..\\b", "b"},
                              {"", "/usr/./lib/", "/usr/lib/"},
                              {"", "C:\\a\\b\\..\\c\\", "C:/a/c/"},
                              {"/base", "", ""},
                              {"/base", "sub\\.\\file.txt", "/base/sub/file.txt"},
                              {"/base/", "\\sub/../f", "/base/f"},
                              {"/base", "../x", "/base/../x"},
                              {"/base", "../base2/x", "/base/../base2/x"},
                              {"/base", "/other/./x", "/other/./x"},
                              {"/base", "/base/./x", "/base/x"},
                              {"\\\\server\\share", "dir\\..\\f", "\\\\server\\share/f"}};
    for (const auto& [base, path, expected] : cases)
        EXPECT_EQ(TPathUtils::CompressRelativePath(base, path), expected);
}

TEST(PathUtils, LooksAtWholeComponentsAndHowAPathStarts)
{
    EXPECT_EQ(TPathUtils::ExtractRelativePath("/base/sub/f", "/base"), "/sub/f");
    EXPECT_EQ(TPathUtils::ExtractRelativePath("/base/sub/f", "/base/"), "sub/f");
    EXPECT_EQ(TPathUtils::ExtractRelativePath("/base2/f", "/base"), "/base2/f");
    EXPECT_EQ(TPathUtils::ExpandRelativePath("..\\f", "/not/there"), "/not/f");
    EXPECT_EQ(TPathUtils::GetParentDir("/a/b/"), "/a/");
    EXPECT_EQ(TPathUtils::GetParentDir("C:\\"), "C:");
    for (const char* rooted : {"/x", "d:\\x", "\\\\host\\share"})
        EXPECT_TRUE(TPathUtils::IsPathRooted(rooted) && !TPathUtils::IsRelativePath(rooted)) << rooted;
    for (const char* relative : {"a", "a\\\\b", ".\\x"})
        EXPECT_TRUE(!TPathUtils::IsPathRooted(relative) && TPathUtils::IsRelativePath(relative)) << relative;
}

TEST(PathUtils, SearchesAListOfFolders)
{
    TScratchFolder folder{{"a/tool/", ""}, {"b/tool", ""}};
    QString found;
    EXPECT_TRUE(TPathUtils::SearchPath("C:\\x;" + folder / "a" + ':' + folder / "b", "tool", found));
    EXPECT_EQ(found, folder / "b/tool");
    EXPECT_TRUE(TPathUtils::SearchPath("", "sh", found));
    EXPECT_FALSE(TPathUtils::SearchPath(folder.Path(), "sh", found));
    EXPECT_EQ(found, "");
}

TEST(SelectDirCallback, CentresPreselectsAndKeepsTheDialogOpenOnABadName)
{
    struct TDialog : IFolderDialog {
        QSize DialogSize() const override { return {200, 100}; }
        QSize MonitorSize() const override { return {1000, 500}; }
        void MoveTo(QPoint position) override { Calls << QString("%1,%2").arg(position.x()).arg(position.y()); }
        void SelectFolder(const QString& path) override { Calls << path; }
        void ShowError(const QString& message) override { Calls << message; }
        QStringList Calls;
    } dialog;
    const TSelectDirCallback callback("/start");
    EXPECT_EQ(callback.SelectDirCB(dialog, TSelectDirCallback::Initialized), 0);
    EXPECT_EQ(callback.SelectDirCB(dialog, TSelectDirCallback::ValidateFailed, "x"), 1);
    EXPECT_THAT(dialog.Calls, testing::ElementsAre("400,200", "/start", "\"x\" is an invalid path"));
}

} // namespace Quillax::Test
