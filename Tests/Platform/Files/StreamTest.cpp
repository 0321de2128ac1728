#include "Platform/Files/Stream.h"
#include "Support/Sandbox.h"
#include "Support/Test.h"

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Quillax::Test {
namespace {

TEST(MemoryStream, ReadsToTheEndFromAnyPlaceAndWhatItGaveStaysAsItWas)
{
    TMemoryStream stream(QByteArray("abcdef"));
    const QByteArray whole = stream.ReadToEnd();
    EXPECT_EQ(whole, "abcdef");
    EXPECT_EQ(stream.ReadToEnd(), "");

    stream.SetPosition(2);
    EXPECT_EQ(stream.ReadToEnd(), "cdef");
    EXPECT_EQ(stream.Position(), 6);

    stream.SetPosition(9);
    EXPECT_EQ(stream.ReadToEnd(), "");
    EXPECT_EQ(stream.Position(), 9);

    stream.SetPosition(0);
    stream.WriteBytes("XY");
    EXPECT_EQ(stream.Bytes(), "XYcdef");
    EXPECT_EQ(whole, "abcdef");
}

TEST(WholeRead, WaitsForTheLeaseOnAPlainFileToBeLetGo)
{
    // A file server holds leases on the files that it serves; a reader that comes breaks the lease and waits.
    const TScratchFolder folder{{"a", "served"}};
    RunSandboxed(folder, [&] {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t holder = fork();
        if (holder == 0) {
            // The break is told by SIGIO, which ends the holder and so lets the lease go.
            const int file = open((folder / "a").toUtf8().constData(), O_RDWR);
            if (file < 0 || fcntl(file, F_SETLEASE, F_WRLCK) != 0 || write(ready[1], "", 1) != 1)
                _exit(1);
            for (;;)
                pause();
        }
        char taken;
        ASSERT_EQ(read(ready[0], &taken, 1), 1) << "No lease";
        EXPECT_EQ(ReadAllBytes(folder / "a"), "served");
        int status = 0;
        ASSERT_EQ(waitpid(holder, &status, 0), holder);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGIO);
    });
}

} // namespace
} // namespace Quillax::Test
