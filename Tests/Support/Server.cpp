/*
 * Runs a real server program for a test on a loopback port and makes certificates for it. `TPort`
 * has to exist first, as it finds the number that the command is to use; `TServer` then starts the
 * command and returns once a connection to that port succeeds. The program's output goes to a
 * file, which is quoted when the start fails.
 */
#include "Support/Server.h"

#include "Support/Shell.h"

#include <arpa/inet.h>
#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Quillax::Test {
namespace {

using namespace std::chrono_literals;

int Checked(int result, const char* call)
{
    if (result < 0)
        throw std::system_error(errno, std::generic_category(), call);
    return result;
}

int NewSocket()
{
    return Checked(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0), "socket");
}

sockaddr_in Loopback(int port)
{
    return {AF_INET, htons(std::uint16_t(port)), {htonl(INADDR_LOOPBACK)}, {}};
}

int Start(const std::string& script)
{
    const int process = Checked(fork(), "fork");
    if (process == 0) {
        // Both parent and child set the group, so it exists whichever of them runs first. `Stop`
        // relies on it to reach the server's own children.
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        execl("/bin/sh", "sh", "-c", script.c_str(), nullptr);
        _exit(127);
    }
    setpgid(process, process);
    return process;
}

/// Leaves the process to be reaped, so that its number stays ours.
bool HasEnded(int process)
{
    // Zeroed, because `waitid` also succeeds while the process is still running; a process ID that
    // is still 0 then means that it has not ended.
    siginfo_t info{};
    return waitid(P_PID, id_t(process), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != 0;
}

} // namespace

TPort::TPort() : FSocket(NewSocket())
{
    // Port 0 lets the kernel pick a free one, which `getsockname` reads back below.
    sockaddr_in address = Loopback(0);
    socklen_t size = sizeof address;
    const int on = 1;
    Checked(bind(FSocket, reinterpret_cast<sockaddr*>(&address), size), "bind");
    // On Linux this lets a server that sets the same option bind the number while this socket
    // still holds it, as this one does not listen.
    Checked(setsockopt(FSocket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on), "setsockopt");
    Checked(getsockname(FSocket, reinterpret_cast<sockaddr*>(&address), &size), "getsockname");
    FNumber = ntohs(address.sin_port);
}

TPort::~TPort()
{
    close(FSocket);
}

// A socket that is bound but not listening refuses connections, so the one held by `TPort` itself
// does not count.
bool TPort::IsListening() const
{
    const int probe = NewSocket();
    const sockaddr_in address = Loopback(FNumber);
    const bool isConnected = connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(probe);
    return isConnected;
}

TServer::TServer(const QString& command, const TPort& port)
{
    // The first `exec` redirects the shell's own streams, and the second replaces the shell, so
    // `FProcess` is the server itself. `command` therefore has to be a single simple command.
    FProcess = Start(("exec </dev/null >" + ShellWord(FFolder / "output") + " 2>&1; exec " + command).toStdString());
    const auto limit = std::chrono::steady_clock::now() + 2min;
    // Another program gives no sign that it has begun to listen, so this has to ask.
    while (!port.IsListening()) {
        if (HasEnded(FProcess) || std::chrono::steady_clock::now() > limit) {
            // Needed here, because a constructor that throws does not get its destructor run.
            Stop();
            throw std::runtime_error((command + " did not start:\n" + Output()).toStdString());
        }
        std::this_thread::sleep_for(10ms);
    }
}

QString TServer::Output() const
{
    return QString::fromStdString(FFolder.Read("output"));
}

void TServer::Stop()
{
    // The negative number addresses the whole process group; the wait then reaps the server.
    kill(-FProcess, SIGKILL);
    waitpid(FProcess, nullptr, 0);
}

// The key is left unencrypted, so a server can load it without a passphrase. The address is also
// given as an alternative name, since clients check that when they connect by number.
TCertificate::TCertificate()
{
    ShellOutput("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 2 -subj /CN=127.0.0.1"
                " -addext subjectAltName=IP:127.0.0.1 -keyout " +
                ShellWord(KeyFile()) + " -out " + ShellWord(File()));
}

} // namespace Quillax::Test
