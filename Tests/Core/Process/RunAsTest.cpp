#include "Runner.h"
#include "Support/OwnProcess.h"
#include "Support/Sandbox.h"

#include <unistd.h>

namespace Quillax::Test {
namespace {

TRef<IProcess> NewRunnerAs(const QString& user, const QString& password)
{
    const auto process = NewShell("echo $USER $HOME; grep -E '^(Uid|Gid|Groups):' /proc/self/status # secret");
    process->StartDir = "/";
    process->ImpersonateUser = true;
    process->SetImpersonateUserName(user);
    process->ImpersonateUserPassword = password;
    return process;
}

void ExpectRefusal(const QString& user, const QString& password, const QString& reason)
{
    const auto process = NewRunnerAs(user, password);
    EXPECT_EQ(RaisedBy([&] { process->Execute(); }),
              "Failed to execute program /bin/sh as user " + user + ". Error : " + reason);
    EXPECT_EQ(process->GetProcessID(), 0);
}

void ExpectRefusalOfAnOrdinaryUser()
{
    ExpectRefusal("builder", "right", "Operation not permitted (only root can run a program as another user)");
}

/// Runs the current test again in a process that sees made-up accounts in place of the machine's.
void RunWithMadeUpAccounts()
{
    const TScratchFolder folder{
        {"passwd", "builder:x:4321:4322::/home/builder:/bin/sh\nlocked:x:4330:4322::/:/bin/sh\n"},
        {"group", "builder:x:4322:\nextra:x:4323:builder\n"},
        {"passwords", "builder:right:orvanta\nlocked:right:another-service\n"}};
    const QString module = ShellOutput("ls /usr/lib/*/pam_wrapper/pam_matrix.so").trimmed();
    const QString rule = " required " + module + " passdb=" + folder / "passwords" + "\n";
    folder.Write("services/orvanta", ("auth" + rule + "account" + rule).toStdString());

    const QString wrappers = "LD_PRELOAD='libpam_wrapper.so libnss_wrapper.so' PAM_WRAPPER=1"
                             " PAM_WRAPPER_SERVICE_DIR=$PWD/services"
                             " NSS_WRAPPER_PASSWD=$PWD/passwd NSS_WRAPPER_GROUP=$PWD/group ";
    // The wrappers bind, lock and leak in ways that the sanitizers would object to. The suite's own options (its
    // suppressions among them) stay.
    const QString tolerance = "UID_WRAPPER_DISABLE_DEEPBIND=1 NSS_WRAPPER_DISABLE_DEEPBIND=1"
                              " TSAN_OPTIONS=\"${TSAN_OPTIONS:-} report_mutex_bugs=0\""
                              " ASAN_OPTIONS=\"${ASAN_OPTIONS:-} verify_asan_link_order=0 detect_leaks=0\" ";
    ExpectPassedAlone(Shell("cd " + ShellWord(folder.Path()) + " && " + wrappers + tolerance + CurrentTestCommand()));
}

} // namespace

TEST(RunAs, ChecksThePasswordAndTheAccountAndThenBecomesTheUser)
{
    if (!getenv("PAM_WRAPPER"))
        return RunWithMadeUpAccounts();
    if (geteuid() != 0)
        return ExpectRefusalOfAnOrdinaryUser();

    const auto process = NewRunnerAs(".\\builder", "right");
    process->EnvironmentVariables.Add("LD_PRELOAD=");
    EXPECT_EQ(OutputOf(process).join(' ').simplified(),
              "builder /home/builder Uid: 4321 4321 4321 4321 Gid: 4322 4322 4322 4322 Groups: 4322 4323");
    ExpectRefusal("builder", "wrong", "Authentication failure");
    ExpectRefusal("locked", "right", "Permission denied");
    ExpectRefusal("stranger", "right", "No such user");
}

TEST(RunAs, IsRefusedToAnOrdinaryUser)
{
    RunUnprivileged(TScratchFolder(), ExpectRefusalOfAnOrdinaryUser);
}

} // namespace Quillax::Test
