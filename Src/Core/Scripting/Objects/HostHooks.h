#pragma once

#include <QString>

#include <functional>

// What script functions and the status actions need of the host's user interface. The host assigns these before the
// first run. They are called on the run's threads.

namespace Quillax {

extern std::function<void(const QString& caption)> SetCaptionMethod;
extern std::function<void(const QString& text)> JQCopyToClipBoardMethod;
extern std::function<QString()> JQGetClipBoardTextMethod;
extern std::function<void()> SaveProjectFromScriptMethod;
extern std::function<void(int total)> SetEstimatedProgressTotalMethod;
extern std::function<void(const QString& status)> SetBuildStatusMethod;
extern std::function<void(const QString& status, bool setColour, int colour, bool setBold, bool isBold)>
    SetBuildStatusMethodEx;

} // namespace Quillax
