#pragma once

#include <QString>

namespace Quillax {

class TEvent;
class TStringList;

/// Runs one command line and gives its exit code: 0 without `wait`, and 999 when `cancelEvent` terminated it.
/// When it is waited for, `output` receives both its streams. A failed start raises nothing: the result is its `errno`,
/// and the message is added to `output`.
int RunProcess(const QString& programName, const QString& params, bool hideWindow, bool wait, const QString& startDir,
               TStringList* output = nullptr, const TEvent* cancelEvent = nullptr);

} // namespace Quillax
