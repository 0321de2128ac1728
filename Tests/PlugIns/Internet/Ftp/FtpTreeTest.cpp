/*
 * Checks the parts of the FTP mirror and diff that need no server: the tree of remote items, the
 * exclusion rules and the wording of failures. The tree tests each build a fresh SmallTree, walk
 * it or mark its nodes with differences, and read the paths, the order or the counts back. The
 * exclusion test calls ExcludeItem directly on a mirror action, whose package is loaded first. The
 * last test hands made-up exceptions to MirrorFailureLines.
 */
#include "PlugIns/Internet/Ftp/Mirror/FtpDiffAction.h"
#include "PlugIns/Internet/Ftp/Mirror/FtpMirrorAction.h"

#include "Platform/Network/NetStream.h"
#include "Support/Run.h"

namespace Quillax::Test {
namespace {

/// root/{sub/{file, empty/}, top}
std::unique_ptr<TFTPTreeNode> SmallTree()
{
    // The last argument is true for a file and false for a folder. The tests rely on the order of
    // adding: FChildren[0] is "sub" and FChildren[1] is "top".
    auto root = TFTPTreeNode::Init("/root", "/root", false);
    PTFTPTreeNode sub = root->AddChild("sub", "sub", false);
    sub->AddChild("file", "file", true);
    sub->AddChild("empty", "empty", false);
    root->AddChild("top", "top", true);
    return root;
}

class TStopper : public TFTPTreeVisitor {
public:
    bool VisitEnter(TFTPTreeNode&) override { return true; }
    bool VisitLeave(TFTPTreeNode&) override { return true; }
    // The comma sets callChildren to false and returns true: the walk may go on, but not into this
    // node's children.
    bool Visit(TFTPTreeNode&, bool& callChildren) override { return callChildren = false, true; }
};

TEST(FtpTree, WalksBuildPathsAndRefuseToStopChildrenInTailRecursion)
{
    const auto root = SmallTree();
    TFTPTreeNode& file = *root->FChildren[0]->FChildren[0];
    // The root's name is left out of a relative path, so the root itself comes out as the bare
    // separator.
    EXPECT_EQ(file.GenerateRelativePath('\\'), "sub\\file");
    EXPECT_EQ(root->GenerateRelativePath('\\'), "\\");
    EXPECT_EQ(file.GenerateFullPath('/'), "/root/sub/file");
    EXPECT_FALSE(root->FChildren[0]->FChildren[1]->HasChildren());

    QStringList order;
    // Tail recursion visits children before their parent, so "sub" follows its two children and
    // the root comes last. The lambda returns true to keep the walk going.
    root->Accept([&order](TFTPTreeNode& node) { return order << node.FName, true; }, TRecursionMethod::trmTailRecursion,
                 TVisitorDirection::tvdVisitChildren);
    EXPECT_EQ(order.join(','), "file,empty,sub,top,/root");

    TStopper stopper;
    // By the time tail recursion visits a node its children are done, so a request to skip them
    // comes too late and is refused.
    EXPECT_THROW(root->Accept(stopper, TRecursionMethod::trmTailRecursion, TVisitorDirection::tvdVisitChildren),
                 EFtpError);
    // Head recursion may skip the children.
    EXPECT_TRUE(root->Accept(stopper, TRecursionMethod::trmHeadRecursion, TVisitorDirection::tvdVisitChildren));
}

TEST(FtpTree, CountsEmptyFoldersOnlyWhenTheyCount)
{
    const auto root = SmallTree();
    // The order matters: the first call marks the whole tree, and the second takes the root back
    // out, leaving sub, file, empty and top. Leaving out the empty folder turns 4 into 3.
    root->UpdateDifferenceAndChildrens(TFTPItemDiff::tfaChanged);
    root->UpdateDifference(TFTPItemDiff::tfaUnchanged);
    EXPECT_EQ(CountDifferences(*root, false), 3); // sub, file, top
    EXPECT_EQ(CountDifferences(*root, true), 4);
    // "top" is a file, and asking whether it is an empty folder is an error rather than a plain
    // no.
    EXPECT_THROW(root->FChildren[1]->IsEmptyDirectory(), EFtpError);
}

TEST(FtpMirrorExclusions, ApplyTheirRulesToTheRelativePath)
{
    UsePackage("JQInternetActions");
    const auto mirror = Create<TFTPMirrorAction>();
    struct TCase {
        QString Rule;
        QString Directory;
        QString Name;
        bool Folder;
        bool Excluded;
    };
    // The rules see the path below the root "/data": "/data/sub" with "x.c" is matched as
    // \sub\x.c. For "/database", cutting the root as mere text would leave \base\x and wrongly
    // match the mask \base\*.
    const std::vector<TCase> cases{
        {"RegEx=\\.tmp$", "/data/sub", "x.tmp", false, true},
        {"RegEx=\\.tmp$", "/data/sub", "x.tmpl", false, false},
        {"RegEx=^\\\\sub\\\\x", "/data/sub", "x.c", false, true}, // a doubled backslash is the separator
        {"RegEx=^/sub/x", "/data/sub", "x.c", false, true},
        {"File Mask=\\sub\\*.C", "/data/sub", "x.c", false, true}, // backslashes and slashes alike; no case
        {"File Mask=/sub/*.c", "/data/sub", "x.c", false, true},
        {"File Mask=*.*", "/data", "README", false, true},
        {"File Name=X.C", "/data/sub", "x.c", false, true},
        {"File Name=sub", "/data\\", "sub\\", true, true},       // a remote folder comes with its trailing "\"
        {"File Mask=\\base\\*", "/database", "x", false, false}, // the root goes only as a whole part
        {"File Mask=", "/data", "x", false, false},
    };
    for (const TCase& test : cases)
        EXPECT_EQ(mirror->ExcludeItem("/data", test.Directory, {}, {test.Rule}, test.Name, test.Folder), test.Excluded)
            << test.Rule.toStdString() << " " << test.Name.toStdString();
    // With UseFileSpec on and no rules given, the extension list alone decides, without regard to
    // case: A.TXT passes for .txt and a.log is excluded.
    mirror->UseFileSpec = true;
    EXPECT_FALSE(mirror->ExcludeItem("/data", "/data", {".txt"}, {}, "A.TXT", false));
    EXPECT_TRUE(mirror->ExcludeItem("/data", "/data", {".txt"}, {}, "a.log", false));
    // Folders are never held to the extensions.
    EXPECT_FALSE(mirror->ExcludeItem("/data", "/data", {".txt"}, {}, "sub", true));
}

TEST(FtpMirrorErrors, TellTheKindOfFailureWithItsAdvice)
{
    TFtpReply refused;
    refused.Code = 451;
    refused.Lines = {"451 Local error."};
    EXPECT_EQ(MirrorFailureLines(EFtpReplyError(refused)),
              QStringList({"FTP Mirror failed with reply error [451 Local error.] and response code [451].",
                           "Reply errors are typically caused by the server responding to a request incorrectly."}));
    // The timeout's advice is a single entry with line breaks inside it, hence a size of 1 and
    // checks on its beginning and end.
    const QStringList timeout = MirrorFailureLines(ENetTimeout("Reading timed out"));
    ASSERT_EQ(timeout.size(), 1);
    EXPECT_TRUE(
        timeout[0].startsWith("A read timeout has occurred on the command channel.\r\nRead timeouts can occur"));
    EXPECT_TRUE(
        timeout[0].endsWith("They should allow command channels to be dormant for the required period of time."));
    EXPECT_EQ(MirrorFailureLines(ENetError("Connection reset")).first(),
              "FTP Mirror failed with socket error [Connection reset].");
    // An error of no special kind keeps its own text and gets no advice.
    EXPECT_EQ(MirrorFailureLines(EFtpError("Odd")), QStringList({"FTP Mirror failed. Odd"}));
}

} // namespace
} // namespace Quillax::Test
