/*
 * Reruns the current test through a shell; the variable TEST_ALONE tells the new process to run
 * the body instead of starting another.
 */
#include "Support/OwnProcess.h"

#include "Support/Test.h"

#include <unistd.h>

namespace Quillax::Test {
namespace {

/// Set in the process that runs the test alone.
constexpr const char* AloneVariable = "TEST_ALONE";

} // namespace

QString CurrentTestCommand()
{
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    // The pid is written out, because /proc/self would mean whichever process resolves it, such as
    // the shell.
    return ShellWord(QString("/proc/%1/exe").arg(getpid())) +
           " --gtest_filter=" + ShellWord(QString("%1.%2").arg(test.test_suite_name(), test.name()));
}

void ExpectPassedAlone(const TShellResult& run)
{
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
    // Exit code 0 alone would also fit a test that was skipped.
    EXPECT_THAT(run.Output, HasText("[  PASSED  ] 1 test"));
}

bool InOwnProcess(const QString& environment)
{
    if (qEnvironmentVariableIsSet(AloneVariable))
        return true;
    ExpectPassedAlone(Shell(environment + u' ' + AloneVariable + "=1 " + CurrentTestCommand()));
    return false;
}

} // namespace Quillax::Test
