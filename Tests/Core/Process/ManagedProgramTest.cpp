#include "Core/Process/ManagedImage.h"
#include "Core/Utils/Strings.h"

#include "Runner.h"

#include <sys/stat.h>

#include <chrono>
#include <ctime>
#include <thread>

namespace Quillax::Test {
namespace {

using testing::ElementsAre;
using namespace std::chrono_literals;

/// A managed program that prints its arguments and its folder, compiled with Mono's own compiler.
QString CompileEcho(const TScratchFolder& folder, const QString& name)
{
    folder.Write("echo.cs",
                 "class P { static void Main(string[] a) { foreach (var s in a) System.Console.Write(\"[\" + s "
                 "+ \"]\"); System.Console.WriteLine(); System.Console.WriteLine("
                 "System.IO.Directory.GetCurrentDirectory()); } }");
    ShellOutput("mcs -nologo -out:" + ShellWord(folder / name) + " " + ShellWord(folder / "echo.cs"));
    ShellOutput("chmod -x " + ShellWord(folder / name));
    return folder / name;
}

/// The optional header's entry of the CLI header, cleared: a PE image that is not managed.
void ClearCliHeader(const QString& path)
{
    ShellOutput("python3 -c " +
                ShellWord("import struct,sys\n"
                          "b=bytearray(open(sys.argv[1],'rb').read())\n"
                          "pe=struct.unpack_from('<I',b,60)[0]\n"
                          "opt=pe+24\n"
                          "dirs=opt+(112 if struct.unpack_from('<H',b,opt)[0]==0x20B else 96)\n"
                          "b[dirs+8*14:dirs+8*14+8]=bytes(8)\n"
                          "open(sys.argv[1],'wb').write(b)") +
                " " + ShellWord(path));
}

/// Until each file's last change, as its change time tells, lies `span` back.
void WaitUntilUnchangedFor(std::chrono::seconds span, std::initializer_list<QString> paths)
{
    for (const QString& path : paths) {
        struct stat status {};
        ASSERT_EQ(stat(path.toLocal8Bit().constData(), &status), 0) << path;
        while (std::time(nullptr) <= status.st_ctim.tv_sec + span.count())
            std::this_thread::sleep_for(50ms);
    }
}

} // namespace

TEST(ManagedPrograms, StartThroughTheRuntimeWithTheirArgumentsAndFolder)
{
    const TScratchFolder folder{{"work dir/", ""}, {"my tools/", ""}};
    const QString program = CompileEcho(folder, "my tools/echo.exe");
    EXPECT_TRUE(IsManagedImage(program));

    const auto process = NewRunner(program, "a \"b c\" \"\"");
    process->StartDir = folder / "work dir";
    EXPECT_THAT(OutputOf(process), ElementsAre("[a][b c][]", folder / "work dir"));
    EXPECT_EQ(process->GetCommandLine(), DoubleQuoteString(program, true) + " a \"b c\" \"\"");
}

TEST(ManagedPrograms, OtherFilesAreLeftToTheKernel)
{
    const TScratchFolder folder{{"script", "#!/bin/sh\necho plain\n"}, {"text.exe", "MZ but no more"}};
    const QString image = CompileEcho(folder, "native.exe");
    ClearCliHeader(image);
    ShellOutput("chmod +x " + ShellWord(image) + " " + ShellWord(folder / "script") + " " +
                ShellWord(folder / "text.exe"));

    for (const QString& name : {QString("native.exe"), QString("text.exe"), QString("script")})
        EXPECT_FALSE(IsManagedImage(folder / name)) << name;
    EXPECT_FALSE(IsManagedImage(folder / "missing.exe"));
    EXPECT_FALSE(IsManagedImage(folder.Path()));

    EXPECT_EQ(RaisedBy([&] { NewRunner(image)->Execute(); }), "Failed to execute program. Error : Exec format error");
    EXPECT_THAT(OutputOf(NewRunner(folder / "script")), ElementsAre("plain"));
}

TEST(ManagedPrograms, AProgramRewrittenOrReplacedIsCheckedAgain)
{
    const TScratchFolder folder{{"work/", ""}};
    const QString managed = CompileEcho(folder, "work/managed.exe");
    const QString native = folder / "work/native.exe";
    ShellOutput("cp " + ShellWord(managed) + " " + ShellWord(native));
    ClearCliHeader(native);
    const QString rewritten = folder / "work/rewritten.exe";
    const QString replaced = folder / "work/replaced.exe";
    for (const QString& program : {rewritten, replaced})
        ShellOutput("cp " + ShellWord(native) + " " + ShellWord(program));
    ShellOutput("cp " + ShellWord(managed) + " " + ShellWord(replaced + ".new"));
    // Only the verdict on a file that has not changed for some seconds is kept: the changes below must meet one.
    WaitUntilUnchangedFor(3s, {rewritten, replaced});

    // Each step checks the same path twice, the second time as a start that follows the first would.
    for (const QString& program : {rewritten, replaced}) {
        EXPECT_FALSE(IsManagedImage(program)) << program;
        EXPECT_FALSE(IsManagedImage(program)) << program;
    }
    ShellOutput("cat " + ShellWord(managed) + " > " + ShellWord(rewritten)); // In place: the same inode and size.
    EXPECT_TRUE(IsManagedImage(rewritten));
    EXPECT_TRUE(IsManagedImage(rewritten));
    ShellOutput("mv " + ShellWord(replaced + ".new") + " " + ShellWord(replaced));
    EXPECT_TRUE(IsManagedImage(replaced));
    EXPECT_TRUE(IsManagedImage(replaced));
}

} // namespace Quillax::Test
