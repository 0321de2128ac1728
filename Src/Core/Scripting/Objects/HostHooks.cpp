/*
 * Defines the hooks as empty function objects. Calling one that the host has not assigned throws
 * `std::bad_function_call`, so the assignments have to come before any script runs.
 */
#include "Core/Scripting/Objects/HostHooks.h"

namespace Quillax {

std::function<void(const QString& caption)> SetCaptionMethod;
std::function<void(const QString& text)> JQCopyToClipBoardMethod;
std::function<QString()> JQGetClipBoardTextMethod;
std::function<void()> SaveProjectFromScriptMethod;
std::function<void(int total)> SetEstimatedProgressTotalMethod;
std::function<void(const QString& status)> SetBuildStatusMethod;
std::function<void(const QString& status, bool setColour, int colour, bool setBold, bool isBold)>
    SetBuildStatusMethodEx;

} // namespace Quillax
