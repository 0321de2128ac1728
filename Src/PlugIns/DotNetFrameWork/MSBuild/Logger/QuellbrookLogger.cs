// The logger that the MSBuild action loads into MSBuild: one line a build event on standard output, "|NN|text", which
// the action turns into message groups, warnings and errors.

using System;
using Microsoft.Build.Framework;

[assembly: System.Reflection.AssemblyVersion("4.0.0.0")]

public class QuellbrookLogger : ILogger
{
    const int Information = 10, Warning = 11, Error = 12, ProjectGroup = 13, TargetGroup = 14;
    const int GroupSucceeded = 16, GroupFailed = 17, BuildSucceeded = 22, BuildFailed = 23;

    // Some hosts never set it: then the messages of a normal build are shown.
    public LoggerVerbosity Verbosity { get; set; } = LoggerVerbosity.Normal;
    public string Parameters { get; set; }

    public void Initialize(IEventSource source)
    {
        source.ProjectStarted += (sender, e) => Write(ProjectGroup, "Project \"" + e.ProjectFile + "\"" +
            (string.IsNullOrEmpty(e.TargetNames) ? "" : " (" + e.TargetNames + ")"));
        source.ProjectFinished += (sender, e) => Write(e.Succeeded ? GroupSucceeded : GroupFailed, "");
        source.TargetStarted += (sender, e) => Write(TargetGroup, "Target " + e.TargetName);
        source.TargetFinished += (sender, e) => Write(e.Succeeded ? GroupSucceeded : GroupFailed, "");
        source.MessageRaised += (sender, e) => { if (Shows(e.Importance)) Write(Information, e.Message); };
        source.WarningRaised += (sender, e) =>
            Write(Warning, Where(e.File, e.LineNumber, e.ColumnNumber) + "warning " + e.Code + ": " + e.Message);
        source.ErrorRaised += (sender, e) =>
            Write(Error, Where(e.File, e.LineNumber, e.ColumnNumber) + "error " + e.Code + ": " + e.Message);
        source.BuildFinished += (sender, e) => Write(e.Succeeded ? BuildSucceeded : BuildFailed, e.Message);
    }

    public void Shutdown()
    {
        Console.Out.Flush();
    }

    bool Shows(MessageImportance importance)
    {
        switch (Verbosity) {
        case LoggerVerbosity.Quiet: return false;
        case LoggerVerbosity.Minimal: return importance == MessageImportance.High;
        case LoggerVerbosity.Normal: return importance != MessageImportance.Low;
        default: return true;
        }
    }

    static string Where(string file, int line, int column)
    {
        if (string.IsNullOrEmpty(file))
            return "";
        return line > 0 ? file + "(" + line + "," + column + "): " : file + ": ";
    }

    static void Write(int tag, string text)
    {
        // A line break inside a message would start a line that is no event.
        string flat = (text ?? "").Replace("\r\n", " ").Replace('\n', ' ').Replace('\r', ' ');
        Console.Out.WriteLine("|" + tag.ToString("00") + "|" + flat);
    }
}

/// Stands in for the console logger when the user wants nothing to be seen.
public class NullLogger : ILogger
{
    public LoggerVerbosity Verbosity { get; set; }
    public string Parameters { get; set; }
    public void Initialize(IEventSource source) {}
    public void Shutdown() {}
}
