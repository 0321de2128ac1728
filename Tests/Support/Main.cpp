#include "Support/ScratchFolder.h"

#include <gmock/gmock.h>

#include <csignal>
#include <cstdlib>
#include <string>

namespace {

/// Keeps tests away from the real home, options and temporary files, and from the machine's locale and proxies.
void Isolate(const Quillax::Test::TScratchFolder& scratch)
{
    const std::pair<const char*, const char*> folders[] = {{"HOME", "home"},
                                                           {"XDG_CONFIG_HOME", "config"},
                                                           {"XDG_CONFIG_DIRS", "machine"},
                                                           {"XDG_RUNTIME_DIR", "runtime"},
                                                           {"TMPDIR", "tmp"}};
    for (const auto& [variable, name] : folders) {
        const std::string path = (scratch / name).toStdString();
        std::filesystem::create_directory(path);
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        setenv(variable, path.c_str(), 1);
    }
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    for (const char* variable : {"http_proxy", "https_proxy", "all_proxy", "no_proxy", "HTTP_PROXY", "HTTPS_PROXY",
                                 "ALL_PROXY", "NO_PROXY", "DBUS_SESSION_BUS_ADDRESS", "DISPLAY"})
        unsetenv(variable);
}

/// The thread sanitizer holds back an asynchronous signal until its thread next passes through one of the calls it
/// watches; and it does not watch the calls of the libraries whose own ordering it is told to leave out. A thread that
/// runs generated code, or waits inside such a library, then never answers a runtime that stops it with a signal, and
/// that runtime waits for it for ever.
void LetTheRuntimesStopTheirThreads()
{
#if defined(__SANITIZE_THREAD__)
    // Mono's collector waits for each attached thread to reach a safe point instead of signalling it.
    setenv("MONO_THREADS_SUSPEND", "coop", 0);
    // JavaScriptCore's generated code checks whether it is asked to stop (for a termination) instead of being
    // signalled to find out where it is.
    setenv("JSC_usePollingTraps", "true", 0);
    // JavaScriptCore's collector must still stop the other threads that use its heap, to read their stacks, and
    // those may be waiting inside it. The sanitizer passes on at once a signal that it takes for a fault, such as
    // SIGSYS, which nothing else here uses.
    setenv("JSC_SIGNAL_FOR_GC", std::to_string(SIGSYS).c_str(), 0);
#endif
}

} // namespace

int main(int argc, char** argv)
{
    const Quillax::Test::TScratchFolder scratch;
    Isolate(scratch);
    LetTheRuntimesStopTheirThreads();
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
