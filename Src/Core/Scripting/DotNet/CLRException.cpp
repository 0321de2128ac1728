/*
 * Builds the one message a caller sees from a .NET error, its inner error and a remark.
 */
#include "Core/Scripting/DotNet/CLRException.h"

namespace Quillax {

// The base is initialised before the members, so it reads both errors before they are moved.
ECLRException::ECLRException(TManagedError error, std::optional<TManagedError> inner, const QString& remark)
    : EScriptHostException(error.Text + (inner ? CRLF + inner->Text : QString()) +
                               (remark.isEmpty() ? QString() : u' ' + remark),
                           error.Text),
      FError(std::move(error)), FInner(std::move(inner))
{}

QString ECLRException::StackTrace() const
{
    return FInner ? FError.StackTrace + CRLF + FInner->StackTrace : FError.StackTrace;
}

} // namespace Quillax
