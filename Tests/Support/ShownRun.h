#pragma once

#include "Support/Nodes.h"
#include "Support/Program.h"
#include "Support/ScratchFolder.h"

#include <utility>
#include <vector>

namespace Quillax::Test {

/// A run of a saved project by the program, and every text in which it shows its reports, each with its name: the
/// console, the text, XML and HTML exports made at its end, and its run log as `sqlite3` dumps it.
struct TShownRun {
    TProgramResult Result;
    std::vector<std::pair<QString, QString>> Texts;
};

/// Saves the actions as a project in the folder and runs it, for a test that a text stands in none of what it shows.
TShownRun RunShown(const TScratchFolder& folder, const TNodes& actions);

} // namespace Quillax::Test
