#include "Support/Program.h"

#include "Support/Folders.h"
#include "Support/ScratchFolder.h"
#include "Support/Shell.h"

namespace Quillax::Test {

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
    const TShellResult result = Shell(OrvantaCommand(arguments) + " 2>" + ShellWord(folder / "errors"));
    return {result.ExitCode, result.Output, QString::fromStdString(folder.Read("errors"))};
}

} // namespace Quillax::Test
