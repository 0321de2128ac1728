#pragma once

// The frame of a step of the build that works on the core and its packages:
//
//     int main() { return Quillax::RunBuildStep("HelpPages FOLDER [PACKAGE]...", [](const QStringList& arguments) {…});
//     }

#include "Core/Application/Init.h"
#include "Platform/System/Console.h"

#include <functional>

namespace Quillax {

/// Sets up the core and runs the step with the program's arguments, of which it takes at least one. A failure is told
/// on standard error and gives 1.
inline int RunBuildStep(const QString& usage, const std::function<void(const QStringList& arguments)>& step)
{
    try {
        const QStringList arguments = ProgramArguments();
        if (arguments.isEmpty())
            throw Exception("Usage: " + usage);
        InitCore();
        step(arguments);
        return 0;
    } catch (const std::exception& error) {
        WriteToConsole(TConsoleStream::Error, MessageOf(error) + u'\n');
        return 1;
    }
}

} // namespace Quillax
