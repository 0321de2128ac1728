#pragma once

// Turns what MSBuild prints into the run log: the line protocol of the logger that the action loads, or the counts of
// the console's closing summary.

#include "PlugIns/DotNetFrameWork/MSBuild/MSBuildLocator.h"

namespace Quillax {

class TJQAction;

class TJQMSBuildStructuredOutputHelper {
public:
    explicit TJQMSBuildStructuredOutputHelper(TJQAction& action) : FAction(action) {}

    /// The logger assembly's file name for a version; empty for an unknown one.
    static QString GetLoggerAssembly(TMSBuildVersion version);

    void Start(bool structured);
    /// One line of the logger's protocol, or of the console when the output is not structured.
    void ProcessLine(const QString& line);
    /// Closes the groups that the protocol left open.
    void Finish();

    int Warnings() const { return FWarnings; }
    int Errors() const { return FErrors; }

private:
    void ProcessEvent(int tag, const QString& tagText, const QString& text);
    void CheckForErrorsAndWarnings(const QString& line);
    void EndGroup(bool succeeded);

    TJQAction& FAction;
    bool FStructured = false;
    int FWarnings = 0;
    int FErrors = 0;
    int FOpenGroups = 0;
};

} // namespace Quillax
