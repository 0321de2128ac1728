#pragma once

#include <QString>

#include <functional>

namespace Quillax::JavaScript {

/// Whether running the text is sure to leave its global scope as it was. That is so for most conditions: they declare
/// and assign nothing, and call only the system's functions and a few of the methods of strings.
bool LeavesScopeAlone(QStringView text, const std::function<bool(const QString&)>& isHostName);

} // namespace Quillax::JavaScript
