#pragma once

#include "Support/Test.h"

#include <unistd.h>

namespace Quillax::Test {

/// Runs the current test again in a process that has a session bus and a new keyring. True in that process.
inline bool HasKeyring()
{
    if (qEnvironmentVariableIsSet("TEST_BUS")) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", qgetenv("TEST_BUS"));
        return true;
    }
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    const QString script = QString("printf pass | gnome-keyring-daemon --foreground --unlock --components=secrets & "
                                   "gdbus wait --session --timeout 120 org.freedesktop.secrets && "
                                   "TEST_BUS=$DBUS_SESSION_BUS_ADDRESS /proc/%1/exe --gtest_filter=%2.%3; "
                                   "code=$?; kill $!; exit $code")
                               .arg(getpid())
                               .arg(test.test_suite_name(), test.name());
    const TShellResult result = Shell("env -u XDG_DATA_HOME dbus-run-session -- sh -c " + ShellWord(script));
    EXPECT_EQ(result.ExitCode, 0) << result.Output;
    EXPECT_THAT(result.Output, HasText("[  PASSED  ] 1 test"));
    return false;
}

} // namespace Quillax::Test
