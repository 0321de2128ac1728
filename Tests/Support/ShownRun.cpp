#include "Support/ShownRun.h"

#include "Support/Run.h"
#include "Support/Shell.h"

namespace Quillax::Test {

TShownRun RunShown(const TScratchFolder& folder, const TNodes& actions)
{
    const std::pair<const char*, const char*> exports[] = {
        {"log.txt", "efText"}, {"log.xml", "efXML"}, {"log.html", "efHTML"}};
    TNodes parts = actions;
    for (const auto& [name, format] : exports)
        parts.push_back(Action("action.log.export", {{"OutputFile", folder / name}, {"ExportFormat", format}}));
    Prepare(parts).SaveAs(folder / "Shown.ovp5");

    TShownRun run{.Result = Orvanta({folder / "Shown.ovp5"})};
    run.Texts.emplace_back("console", run.Result.Output);
    // An export may be UTF-16, whose NULs are dropped for the ASCII that a test seeks.
    for (const auto& [name, format] : exports)
        run.Texts.emplace_back(name, QString::fromStdString(folder.Read(name)).remove(QChar()));
    run.Texts.emplace_back("run log", ShellOutput("sqlite3 " + ShellWord(folder / "Shown.log5") + " .dump"));
    return run;
}

} // namespace Quillax::Test
