#pragma once

// The built console host. A test's Setup.cmake has to have it built: `set(test_needs orvanta)`.

#include <QStringList>

namespace Quillax::Test {

struct TProgramResult {
    int ExitCode = 0;
    QString Output;
    QString Errors; ///< Standard error.
};

/// Runs `orvanta` to its end: `Orvanta({folder / "Build.ovp5", "--quiet"})`. Should the test fail, its output shows
/// what the program wrote to standard error.
TProgramResult Orvanta(const QStringList& arguments);

/// The same as a command for `Shell`.
QString OrvantaCommand(const QStringList& arguments);

} // namespace Quillax::Test
