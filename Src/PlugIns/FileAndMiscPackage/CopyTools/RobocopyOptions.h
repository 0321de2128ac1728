/*
 * Declares the options that hold the path of Robocopy, shared by its actions.
 */
#pragma once

#include "Core/Options/OptionsObject.h"

namespace Quillax {

class TJQRobocopyOptions : public TJQOptionsObject {
    QUILLAX_CLASS(TJQRobocopyOptions, TJQOptionsObject);

public:
    /// The tool of this name on PATH.
    static constexpr char DefaultPath[] = "robocopy";

    TJQRobocopyOptions() : TJQOptionsObject({.Category = "Archivers", .Name = "Robocopy", .Key = "Robocopy"}) {}

    // Holds the bare name or a path; `GetExecutable` expands it and searches only for the bare
    // name. If the user empties it, validation of the actions fails.
    QString RobocopyPath = DefaultPath;

    void LoadOptions(IJQOptionsReader& reader) override;
};

using IJQRobocopyOptions = TJQRobocopyOptions;

void RegisterRobocopyOptions();
/// Never null.
TRef<IJQRobocopyOptions> RobocopyOptions();

} // namespace Quillax
