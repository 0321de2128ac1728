#include "Support/Program.h"

#include "Support/Folders.h"
#include "Support/ScratchFolder.h"
#include "Support/Shell.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace Quillax::Test {
namespace {

/// Shows, once the test fails, what the programs that it ran wrote to standard error: an assertion on their output
/// or exit code alone would not tell why a program failed, or which report of a sanitizer ended it.
class TErrorsOfFailedTests : public testing::EmptyTestEventListener {
public:
    static void Keep(const QString& command, const QString& errors)
    {
        static TErrorsOfFailedTests* const listener = [] {
            auto* made = new TErrorsOfFailedTests;
            testing::UnitTest::GetInstance()->listeners().Append(made); // Which owns it.
            return made;
        }();
        if (errors.isEmpty())
            return;
        const std::lock_guard lock(listener->FMutex);
        listener->FErrors.emplace_back(command, errors);
    }

private:
    void OnTestPartResult(const testing::TestPartResult& result) override
    {
        if (!result.failed())
            return;
        for (const auto& [command, errors] : Take())
            std::printf("Standard error of %s:\n%s\n", qPrintable(command), qPrintable(errors));
        std::fflush(stdout);
    }

    void OnTestEnd(const testing::TestInfo&) override { Take(); }

    std::vector<std::pair<QString, QString>> Take()
    {
        const std::lock_guard lock(FMutex);
        return std::exchange(FErrors, {});
    }

    std::mutex FMutex;
    std::vector<std::pair<QString, QString>> FErrors;
};

} // namespace

QString OrvantaCommand(const QStringList& arguments)
{
    QString command = ShellWord(BuildPath("bin/orvanta"));
    for (const QString& argument : arguments)
        command += u' ' + ShellWord(argument);
    return command;
}

TProgramResult Orvanta(const QStringList& arguments)
{
    const TScratchFolder folder;
    const QString command = OrvantaCommand(arguments);
    const TShellResult result = Shell(command + " 2>" + ShellWord(folder / "errors"));
    const TProgramResult ended{result.ExitCode, result.Output, QString::fromStdString(folder.Read("errors"))};
    TErrorsOfFailedTests::Keep(command, ended.Errors);
    ExpectNoSanitizerReport(ended.Errors, command);
    return ended;
}

} // namespace Quillax::Test
