#pragma once

#include "Support/OwnProcess.h"
#include "Support/Test.h"

namespace Quillax::Test {

/// Runs the current test again in a process that has a session bus and a new keyring. True in that process.
inline bool HasKeyring()
{
    if (qEnvironmentVariableIsSet("TEST_BUS")) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", qgetenv("TEST_BUS"));
        return true;
    }
    const QString script = "printf pass | gnome-keyring-daemon --foreground --unlock --components=secrets & "
                           "gdbus wait --session --timeout 120 org.freedesktop.secrets && "
                           "TEST_BUS=$DBUS_SESSION_BUS_ADDRESS " +
                           CurrentTestCommand() + "; code=$?; kill $!; exit $code";
    ExpectPassedAlone(Shell("env -u XDG_DATA_HOME dbus-run-session -- sh -c " + ShellWord(script)));
    return false;
}

} // namespace Quillax::Test
