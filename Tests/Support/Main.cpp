#include "Support/ScratchFolder.h"

#include <gmock/gmock.h>

#include <cstdlib>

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

} // namespace

int main(int argc, char** argv)
{
    const Quillax::Test::TScratchFolder scratch;
    Isolate(scratch);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
