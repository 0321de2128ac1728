/*
 * Tests path text, wildcards, folder searches and walks, file attributes, known folders and the
 * sandbox that other cases run in. The path text and wildcard cases compare text alone. Most
 * others build a scratch folder, let the code act on it, and compare the result with the disk,
 * with a list gathered during a walk, or with shell output. Bodies that could reach beyond the
 * scratch folder or depend on file modes run through RunSandboxed or RunUnprivileged, whose own
 * reporting of failures is tested last.
 */
#include "Platform/Files/Attributes.h"
#include "Platform/Files/DiskSpace.h"
#include "Platform/Files/Folder.h"
#include "Platform/Files/KnownFolders.h"
#include "Platform/Files/PathText.h"
#include "Platform/Files/SafeReplace.h"
#include "Platform/Files/Wildcard.h"
#include "Platform/Threads/WorkPool.h"
#include "Support/Sandbox.h"
#include "Support/Test.h"

#include <gtest/gtest-spi.h>

#include <csignal>
#include <filesystem>
#include <latch>

namespace Quillax::Test {

using testing::ElementsAre;

// Keeps the order of the result, so comparing with ElementsAre checks the sorting as well as the
// set of names.
static QStringList PathsOf(const std::vector<TFoundFile>& files)
{
    QStringList paths;
    for (const TFoundFile& file : files)
        paths.append(file.Path.Text());
    return paths;
}

TEST(PathText, TakesPathsApartAtEitherSeparator)
{
    // An extension counts from the last dot of the name only: "d.tar.gz" gives ".gz", and
    // "a.b\Makefile" gives none, since its dot belongs to the folder. The folder without separator
    // still keeps it for a root, because "/" cut down to "" would no longer name the root.
    const char* cases[][5] = {// The path, then its folder with and without separator, name and extension.
                              {"a/b.c/d.tar.gz", "a/b.c/", "a/b.c", "d.tar.gz", ".gz"},
                              {"a.b\\Makefile", "a.b\\", "a.b", "Makefile", ""},
                              {"/x", "/", "/", "x", ""},
                              {"C:\\x.y", "C:\\", "C:\\", "x.y", ".y"},
                              {"", "", "", "", ""}};
    for (const auto& [path, withSeparator, folder, name, extension] : cases) {
        EXPECT_EQ(ExtractFilePath(path), withSeparator);
        EXPECT_EQ(ExtractFileDir(path), folder);
        EXPECT_EQ(ExtractFileName(path), name);
        EXPECT_EQ(ExtractFileExt(path), extension);
    }
    // The dot in "a.b" is part of the folder, so the new extension is appended to "c" and replaces
    // nothing.
    EXPECT_EQ(ChangeFileExt("a.b/c", ".d"), "a.b/c.d");
    // Adding a separator to empty text would turn it into the root, and removing the one from "/"
    // would turn the root into empty text, so both stay as they are.
    EXPECT_EQ(IncludeTrailingPathDelimiter(""), "");
    EXPECT_EQ(ExcludeTrailingPathDelimiter("/"), "/");
}

TEST(PathText, NormalisingNeverMakesAForeignPathReal)
{
    // A ".." at a root is dropped, while in a relative path it is kept once nothing is left to
    // cancel: in "a\..\..\b" the first one removes "a" and the second remains, giving "../b".
    // Leading backslashes survive, so "\bin\." becomes "\bin" and not the real folder "/bin". A
    // share also acts as a root, which ".." does not climb above.
    const char* cases[][2] = {{"/a//b/./../c/", "/a/c/"},
                              {"/../a", "/a"},
                              {"a\\..\\..\\b", "../b"},
                              {"a/..", "."},
                              {"\\bin\\.", "\\bin"},
                              {"C:\\a\\..\\..\\b", "C:/b"},
                              {"\\\\host\\share\\..\\f", "\\\\host\\share/f"},
                              {"/", "/"},
                              {"/a/.b/c../", "/a/.b/c../"},
                              {"//a", "/a"},
                              {"/a//", "/a/"},
                              {"/a/.", "/a"},
                              {"/a/b/..", "/a"},
                              {"/a\\b", "/a/b"}};
    for (const auto& [path, normal] : cases)
        EXPECT_EQ(NormalizePath(path), normal);
    EXPECT_EQ(ExpandFileName("..\\x", "/a/b"), "/a/x");
    // Empty text must not expand to a folder, or a missing name would turn into a real place.
    EXPECT_EQ(ExpandFileName(""), "");
}

TEST(PathText, PrefixesAreWholeComponents)
{
    EXPECT_EQ(PathBelow("/src/a/b", "/src/"), "a/b");
    // The folder itself gives an empty remainder, which is a result and differs from the missing
    // result for the paths outside.
    EXPECT_EQ(PathBelow("/src", "/src"), "");
    // "/src2/a" begins with the same letters as "/src" but not with the same component, and
    // "/Src/a" differs in case.
    for (const char* outside : {"/src2/a", "/Src/a", "src/a", "\\src\\a", "/"})
        EXPECT_FALSE(PathBelow(outside, "/src")) << outside;
    // The common part is "/a", so the way leads up out of "c" and "b" and then down to "x/y". The
    // second argument counts as a folder.
    EXPECT_EQ(RelativePath("/a/x/y", "/a/b/c"), "../../x/y");
}

TEST(Path, ForeignAndEmptyPathsReachNothing)
{
    TScratchFolder folder;
    RunSandboxed(folder, [&] {
        // A foreign path taken for a relative one would create its files here, where the listing
        // at the end would show them.
        ASSERT_TRUE(SetCurrentFolder(folder.Path()));
        // The last path holds a null character, at which a system call would stop reading and so
        // reach a file named "a" instead.
        for (const QString& path :
             QStringList{"", "C:\\x", "C:", "\\bin", "\\\\host\\share", QString("a") + QChar::Null}) {
            EXPECT_FALSE(EntryExists(path)) << path;
            // Joining must not make such a path real either: an empty path with "sh" added is not
            // "/sh", and "\bin" does not lead to "/bin/sh".
            EXPECT_FALSE(EntryExists(TPath(path) / "sh")) << path;
            EXPECT_THAT(RaisedBy([&] { ForceDirectories(path); }), HasText("No such file")) << path;
            EXPECT_THAT(RaisedBy([&] { WriteAllBytes(path, "x"); }), HasText("No such file")) << path;
        }
        EXPECT_TRUE(FindFiles("\\*").empty());
        EXPECT_TRUE(FindFiles("").empty());
    });
    EXPECT_EQ(ShellOutput("ls -A " + ShellWord(folder.Path())), "");
}

TEST(Path, NamesFromDiskSurviveAsTheyAre)
{
    TScratchFolder folder{{"in/a\\b", "1"}, {"in/x/y", "2"}, {"out/", ""}};
    // The octal 351 is a single byte that is not valid UTF-8 here, so this name survives only if
    // its raw byte is carried through.
    ShellOutput("cd " + ShellWord(folder / "in") + " && printf 3 > \"$(printf 'caf\\351')\"");
    EXPECT_EQ(ReadAllBytes(folder / "in/a\\b"), "1");
    // No entry has this literal name, so the backslashes act as separators, whereas in the line
    // before a file really named "a\b" exists and wins.
    EXPECT_EQ(ReadAllBytes(folder / "in\\x\\y"), "2");

    // The pattern matches "a\b" and the name with the odd byte but not "x", which explains the one
    // difference that diff reports below.
    for (const TFoundFile& file : FindFiles(folder / "in\\*a*"))
        WriteAllBytes(TPath(folder / "out") / file.Name, ReadAllBytes(file.Path.Text()));
    EXPECT_EQ(Shell("cd " + ShellWord(folder.Path()) + " && diff -r in out").Output, "Only in in: x\n");
}

TEST(Wildcard, IsCaseExactAndKnowsOnlyStarAndQuestionMark)
{
    // "*.*" takes a name without a dot too.
    EXPECT_TRUE(MatchesWildcard(u"Makefile", u"*.*"));
    EXPECT_TRUE(MatchesWildcard(u"a.b.c", u"*.c*"));
    // Brackets stand for themselves, and "?" takes the emoji whole although it is two UTF-16
    // units.
    EXPECT_TRUE(MatchesWildcard(u"[a]\U0001F600", u"[a]?"));
    EXPECT_FALSE(MatchesWildcard(u"x.C", u"*.c"));
    EXPECT_FALSE(MatchesWildcard(u"a", u"a?"));
    // The text has no "b", so the match must fail. Trying every way to spread 200 letters over 40
    // stars would practically never end, which makes this a check on running time too.
    EXPECT_FALSE(MatchesWildcard(QString(200, 'a'), QString("*a").repeated(40) + 'b'));
}

TEST(FindFiles, SortsByBytesAndTakesAnExistingNameLiterally)
{
    TScratchFolder folder{{"b.c", ""}, {"B.c", ""}, {"a?", ""}, {"ab", ""}, {"d.c/", ""}};
    // Sorting goes by byte value, so "B" (0x42) comes before "b" (0x62). Folders are found as well
    // as files.
    EXPECT_THAT(PathsOf(FindFiles(folder / "*.c")), ElementsAre(folder / "B.c", folder / "b.c", folder / "d.c"));
    // A file is really named "a?", so the text is taken as that name and "ab" is not matched.
    EXPECT_THAT(PathsOf(FindFiles(folder / "a?")), ElementsAre(folder / "a?"));
    EXPECT_TRUE(FindFiles(folder / "missing/*").empty());
}

TEST(Walk, NamesLinksWithoutEnteringThemAndPassesOverWhatItCannotRead)
{
    TScratchFolder folder{{"a/deep/f", ""}, {"closed/f", ""}, {"skipped/f", ""}};
    // The link "loop" points back to the scratch folder, so a walk that entered links would go
    // round in circles.
    ShellOutput("cd " + ShellWord(folder.Path()) + " && ln -s .. a/loop && ln -s nowhere broken && mkfifo pipe");
    RunUnprivileged(folder, [&] {
        // Mode 0 does not keep root out, which is why this body runs unprivileged.
        SetFileMode(folder / "closed", 0);
        QStringList seen;
        const auto visit = [&](const TFolder& visited) {
            // Records an entry as its path, a letter picked by its kind and "@" for a link. A link
            // to a folder has the kind of its target, "d@", while a broken one is "l@".
            for (const TFolderEntry& entry : visited.Entries())
                seen.append(visited.Relative() + entry.Name + ':' + "fdls"[int(entry.Kind)] +
                            (entry.IsLink ? "@" : ""));
            return true;
        };
        // The second callback decides which subfolders are entered: "skipped" is still listed by
        // its parent, but its file is not. The third receives folders that could not be read, and
        // the walk goes on.
        WalkFolders(folder.Path(), {visit, [](auto&, auto& subfolder) { return subfolder.Name != u"skipped"; },
                                    [&](const TPath& path, int) { seen.append('!' + path.Name()); }});
        // A folder's entries are all listed before its subfolders are entered, and "a" with
        // everything below it is done before "closed" is tried.
        EXPECT_EQ(seen.join(' '), "a:d broken:l@ closed:d pipe:s skipped:d a/deep:d a/loop:d@ a/deep/f:f !closed");
    });
}

/// The descriptors of this process that are open on something below `folder`.
static QStringList DescriptorsBelow(const TPath& folder)
{
    QStringList open;
    // Each link reads as the path that its descriptor has open. One that closes before its link is
    // read gives an error and is passed over.
    for (const auto& link : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const QString target = QString::fromStdString(std::filesystem::read_symlink(link.path(), error).string());
        if (!error && target.startsWith(folder.Text()))
            open.append(target);
    }
    return open;
}

TEST(Walk, ReadsWideTreesAheadButVisitsInOrderAndStopsWhereAsked)
{
    // More subfolders than are read ahead, each with a file whose size names it and a subfolder of its own.
    const TScratchFolder folder;
    QStringList expected{":0"};
    // Two digits make byte order agree with number order. Folder 3 gives "f03/:3" and then
    // "f03/deeper/:0", so a status paired with the wrong folder shows up as a wrong number.
    for (int n = 0; n < 30; ++n) {
        const QString name = QString("f%1/").arg(n, 2, 10, QChar('0'));
        folder.Write(name + "size", std::string(n, 'x'));
        folder.Write(name + "deeper/file", "");
        expected << name + ':' + QString::number(n) << name + "deeper/:0";
    }

    // There are 61 folders, 1 + 30 * 2, so the limit of 1000 is not reached and the walk returns
    // true, while 7 ends it early with false.
    for (const int stopAfter : {1000, 7}) {
        QStringList seen;
        TWalk walk;
        walk.Visit = [&](const TFolder& visited) {
            std::int64_t size = 0;
            for (const TFolderEntry& entry : visited.Entries())
                if (entry.IsFile())
                    size += visited.StatusOf(entry)->Size;
            seen.append(visited.Relative() + ':' + QString::number(size));
            return seen.size() < stopAfter;
        };
        // Visit dereferences the status of files without a check, so the status is asked for in
        // advance for exactly those entries.
        walk.NeedsStatus = [](const TFolderEntry& entry) { return entry.IsFile(); };
        EXPECT_EQ(WalkFolders(folder.Path(), walk), stopAfter > expected.size());
        EXPECT_EQ(seen, expected.mid(0, std::min<qsizetype>(stopAfter, expected.size())));
    }

    // A walk that has ended holds none of the folders open, for the caller may then delete or unmount them: not even
    // while the pool is too busy to get to anything the walk left it.
    TWorkPool& pool = TWorkPool::Shared();
    // Shared with the pool's threads, which may still be in them when the test is over.
    const auto released = std::make_shared<std::latch>(1);
    // Each task counts down once and then blocks, so the wait below returns only when every thread
    // of the pool is held.
    const auto busy = std::make_shared<std::latch>(pool.Threads());
    for (int n = 0; n < pool.Threads(); ++n)
        pool.Post([released, busy] {
            busy->count_down();
            released->wait();
        });
    busy->wait();
    EXPECT_TRUE(WalkFolders(folder.Path(), {[](const TFolder&) { return true; }}));
    EXPECT_THAT(DescriptorsBelow(folder.Path()), testing::IsEmpty());
    // A failed EXPECT above still gets here, whereas leaving early would keep the threads of the
    // shared pool blocked.
    released->count_down();
}

TEST(Attributes, CanBeSetOnAReadOnlyFileAndKeepTheExecuteBits)
{
    using enum TFileAttribute;
    TScratchFolder folder{{"tool", ""}, {".dot", ""}};
    RunUnprivileged(folder, [&] {
        SetFileMode(folder / "tool", 0555);
        // The file has no write bit and the body is unprivileged, so setting an attribute must
        // cope with a file it may not write to.
        SetFileAttributes(folder / "tool", {ReadOnly, System});
        EXPECT_EQ(GetFileAttributes(folder / "tool"), (TFileAttributes{ReadOnly, System}));
        EXPECT_TRUE(IsHiddenOrSystem(folder / "tool"));
        SetFileAttributes(folder / "tool", {});
        // Clearing ReadOnly turns 0555 into 0755: the owner may write again, and the execute bits
        // stay.
        EXPECT_EQ(StatusOf(folder / "tool").Mode, 0755u);
        EXPECT_FALSE(IsHiddenOrSystem(folder / "tool"));
        // Nobody set this attribute; it comes from the leading dot of the name.
        EXPECT_EQ(GetFileAttributes(folder / ".dot"), TFileAttributes{Hidden});
    });
}

TEST(KnownFolders, FindTheInstallationAndTheUsersFolders)
{
    EXPECT_TRUE(IsSameFile(ProgramFolder(), BuildPath("bin")));
    EXPECT_EQ(DocumentsFolder(), HomeFolder());
    // Before this file exists the home folder stands in for the documents. The next call must see
    // the new entry, so an earlier answer may not be kept.
    WriteAllBytes(UserConfigFolder() + "/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    EXPECT_EQ(DocumentsFolder(), HomeFolder() + "/Papers");
    // Removed again so that later tests in this process find the state they expect.
    DeleteFile(UserConfigFolder() + "/user-dirs.dirs");
    EXPECT_EQ(StatusOf(RuntimeFolder()).Mode, 0700u);
}

TEST(Sandbox, ProtectsTheMachineAndReportsFailures)
{
    TScratchFolder folder;
    RunSandboxed(folder, [&] {
        ASSERT_TRUE(IsSandboxed());
        EXPECT_THAT(RaisedBy([] { CreateDir("/var/tmp/quillax-escaped"); }), HasText("Read-only"));
        EXPECT_EQ(getppid(), 1);
        MountSmallDisk(folder / "disk", 65536);
        EXPECT_EQ(DiskSpaceOf(folder / "disk").Total, 65536);
    });
    // A body can fail by an assertion, an exception or a signal, and each must surface as a
    // failure of the calling test. Even the fatal FAIL arrives here as a non-fatal one.
    EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(RunSandboxed(folder, [] { FAIL() << "inside"; }), "inside");
    EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(RunUnprivileged(folder, [] { throw Exception("raised"); }), "raised");
    EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(RunSandboxed(folder, [] { raise(SIGKILL); }), "crashed");
}

} // namespace Quillax::Test
