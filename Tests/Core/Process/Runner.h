#pragma once

#include "Core/Process/Arguments.h"
#include "Core/Process/Process.h"
#include "Core/Process/Registration.h"

#include "Support/Test.h"

namespace Quillax::Test {

inline TRef<IProcess> NewRunner(const QString& program, const QString& params = {})
{
    RegisterProcessTypes();
    const auto process = TProcess::NewProcess();
    process->SetExecutable(program);
    process->Params = params;
    return process;
}

inline TRef<IProcess> NewShell(const QString& command)
{
    return NewRunner(CommandInterpreter, "/c " + command);
}

/// The lines of a run that has to succeed.
inline QStringList OutputOf(const TRef<IProcess>& process)
{
    TStringList lines;
    EXPECT_EQ(process->ExecuteToStrings(lines), 0) << lines.Text();
    return lines.Lines();
}

/// Becomes a runner's callback and keeps its deliveries, showing each one of standard output to `Hook`.
struct TListener final : IStdIOCallback {
    explicit TListener(
        IProcess& process, std::function<void(const QString&)> hook = [](const QString&) {})
        : Hook(std::move(hook))
    {
        process.CallBack = this;
    }

    void OnStdOutData(IProcess&, const QString& text) override
    {
        Output.append(text);
        Hook(text);
    }

    void OnStdErrData(IProcess&, const QString& text) override { Errors.append(text); }

    std::function<void(const QString&)> Hook;
    QStringList Output;
    QStringList Errors;
};

} // namespace Quillax::Test
