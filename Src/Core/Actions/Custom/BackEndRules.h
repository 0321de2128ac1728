#pragma once

namespace Quillax {

/// All in which the back ends of user-defined actions differ when their code is driven.
struct TBackEndRules {
    /// When the whole output of a program without live capture is handed over.
    enum class TOutput { Always, WhenRedirected, WhenNotEmpty };

    // The texts for code that lacks its interface.
    const char* NoStandardCode = "";
    const char* NoProgramCode = "";
    const char* NoIteratorCode = "";
    bool AsksCanTerminate = false;

    const char* NoExecutable = "Executable Path not set";
    /// The path is expanded only once the command line is built, and then has to name a file.
    bool LocatesProgramLate = false;
    bool RedirectsStdErr = false;
    /// The code's last choice is the next execution's preset.
    bool KeepsLiveCapture = false;
    bool UsesCodePage = true;
    TOutput HandsOverOutput = TOutput::WhenRedirected;
    /// A terminated program fails the action without the code being asked.
    bool FailsWhenTerminated = false;

    // Each goes before the message of an exception of that step. With null the exception passes as it is.
    const char* ProgramFailure = nullptr;
    const char* InitialiseFailure = nullptr;
    const char* CurrentValueFailure = nullptr;

    /// The items are counted in the log even when the code refuses to go on.
    bool CountsRefusedItems = true;
    bool RunsAfterInitialisation = false;
};

inline constexpr TBackEndRules ScriptRules{
    .NoExecutable = "No path to the executable has been provided.",
    .LocatesProgramLate = true,
    .RedirectsStdErr = true,
    .HandsOverOutput = TBackEndRules::TOutput::Always,
    .FailsWhenTerminated = true,
    .ProgramFailure = "Error executing program : ",
    .CountsRefusedItems = false,
    .RunsAfterInitialisation = true,
};

inline constexpr TBackEndRules PlugInRules{
    .NoStandardCode = "Action does not implement IJQCustomAction interface!",
    .NoProgramCode = "Action does not implement IJQCustomExecuteAction interface!",
    .NoIteratorCode = "Action does not implement IJQCustomIteratorAction interface!",
    .AsksCanTerminate = true,
    .KeepsLiveCapture = true,
    .UsesCodePage = false,
    .InitialiseFailure = "Error occurred in OnInitialiseIterator: ",
    .CurrentValueFailure = "Error calling OnGetCurrentValue: ",
};

inline constexpr TBackEndRules DotNetRules{
    .NoStandardCode = "Action does not implement the IJQCustomAction interface",
    .NoProgramCode = "Action does not implement the IJQCustomExecuteAction interface",
    .NoIteratorCode = "Action does not implement the ICustomIteratorAction interface",
    .HandsOverOutput = TBackEndRules::TOutput::WhenNotEmpty,
    .InitialiseFailure = PlugInRules.InitialiseFailure,
    .CurrentValueFailure = PlugInRules.CurrentValueFailure,
};

} // namespace Quillax
