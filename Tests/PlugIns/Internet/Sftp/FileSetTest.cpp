/*
 * Uploads a file set through a real sshd and checks the remote tree it makes. The local names have
 * capitals and the expected remote ones do not, so the case conversion must leave the names used
 * for reading alone.
 */
#include "PlugIns/FileAndMiscPackage/FileTests.h"
#include "PlugIns/Internet/Sftp/SftpPeers.h"

namespace Quillax::Test {
namespace {

TEST(SftpFileSet, UploadsAFileSetBelowItsBaseAndConvertsOnlyRemoteNames)
{
    const TSshd server;
    const TScratchFolder folder{{"base/Top.txt", "top"}, {"base/sub/Deep.txt", "deep"}, {"base/skip.log", ""}};
    const auto upload = [&](TProperties more) {
        TProperties properties{{"FileSetName", "Set"}, {"DestinationDirectory", folder / "remote/"}};
        // Extra properties go after the defaults, where a later entry of the same name wins:
        // "Nothing" replaces "Set" in the last check.
        properties.insert(properties.end(), more.begin(), more.end());
        return RunActions(SftpConnect(server), FileSet(folder / "base", "*.txt", true),
                          Sftp("fileset.upload", properties));
    };
    const auto run = upload({{"CaseConvert", "ccLower"}});
    EXPECT_THAT(run, Succeeds());
    EXPECT_THAT(run.Groups(), testing::Contains("Uploading files from FileSet: Set"));
    // "skip.log" fails the mask, and "base" itself is not repeated below the target.
    EXPECT_EQ(Listing(folder, "remote"), "sub sub/deep.txt top.txt");
    EXPECT_EQ(folder.Read("remote/sub/deep.txt"), "deep");

    EXPECT_THAT(upload({{"FileSetName", "Nothing"}}), FailsWith("Could not find File Set: Nothing"));
}

} // namespace
} // namespace Quillax::Test
