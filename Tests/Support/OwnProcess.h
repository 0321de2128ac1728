#pragma once

// A test run again in a new process of the test program, alone.

#include "Support/Shell.h"

namespace Quillax::Test {

/// The command that runs the current test alone in a new process of this test program.
QString CurrentTestCommand();

/// Expects a run of `CurrentTestCommand` to have passed its one test.
void ExpectPassedAlone(const TShellResult& run);

/// Runs the current test again in a new process and expects it to pass there. True in that process. For a test of
/// what the process sets up once, which has to find it as the test sets it up and not as an earlier test left it.
/// `environment` holds shell words "NAME=value" that the new process finds in its environment.
bool InOwnProcess(const QString& environment = {});

} // namespace Quillax::Test
