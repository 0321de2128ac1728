#pragma once

#include "Platform/Base/Exception.h"

namespace Quillax {

/// The system's text for an `errno` value.
QString SysErrorMessage(int code);

/// A refusal by the operating system.
class EOSError : public Exception {
public:
    /// "System Error.  Code: 2." and, on a second line, the system's text.
    explicit EOSError(int code);
    EOSError(int code, const QString& message);

    /// The `errno` value.
    int ErrorCode() const { return FErrorCode; }
    /// The system's text alone, for callers that have a prefix of their own.
    QString Reason() const { return SysErrorMessage(FErrorCode); }
    /// The file, or a folder on the way to it, does not exist.
    bool IsNotFound() const;

private:
    int FErrorCode;
};

QUILLAX_EXCEPTION(EFOpenError, EOSError);
QUILLAX_EXCEPTION(EFCreateError, EOSError);
QUILLAX_EXCEPTION(EReadError, EOSError);
QUILLAX_EXCEPTION(EWriteError, EOSError);

/// The usual message of a failed file operation: `Cannot delete file "a.txt". Permission denied`, the path shown as
/// `ShownEscaped` shows it.
QString FileErrorMessage(const char* action, const QString& path, int code);

/// Raises with that message. Callers pass `errno` or a code of their own.
template <class TError = EOSError>
[[noreturn]] void RaiseFileError(const char* action, const QString& path, int code)
{
    throw TError(code, FileErrorMessage(action, path, code));
}

/// Raises `EOSError` for the current `errno`.
[[noreturn]] void RaiseLastOSError();

} // namespace Quillax
