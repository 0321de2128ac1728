#include "Platform/Files/OSError.h"

#include "Platform/Text/ControlEscape.h"

#include <cerrno>
#include <cstring>

namespace Quillax {

QString SysErrorMessage(int code)
{
    char buffer[256];
    return QString::fromUtf8(strerror_r(code, buffer, sizeof buffer));
}

EOSError::EOSError(int code)
    : EOSError(code, "System Error.  Code: " + QString::number(code) + ".\r\n" + SysErrorMessage(code))
{}

EOSError::EOSError(int code, const QString& message) : Exception(message), FErrorCode(code) {}

bool EOSError::IsNotFound() const
{
    return FErrorCode == ENOENT || FErrorCode == ENOTDIR;
}

QString FileErrorMessage(const char* action, const QString& path, int code)
{
    return "Cannot " + QString::fromUtf8(action) + " \"" + ShownEscaped(path) + "\". " + SysErrorMessage(code);
}

void RaiseLastOSError()
{
    const int code = errno;
    throw EOSError(code);
}

} // namespace Quillax
