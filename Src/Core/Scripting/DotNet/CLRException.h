#pragma once

#include "Core/Interfaces/Scripting.h"
#include "Platform/Values/Dispatch.h"

namespace Quillax {

inline constexpr HRESULT COR_E_APPDOMAINUNLOADED = HRESULT(0x80131014);

/// What is kept of one .NET exception.
struct TManagedError {
    QString TypeName; ///< "System.IO.FileNotFoundException"
    HRESULT Code = E_FAIL;
    QString Text; ///< Its `ToString`.
    QString Source;
    QString StackTrace;
};

/// A .NET exception. The message is its whole text, and then that of its inner exception.
class ECLRException : public EScriptHostException {
public:
    explicit ECLRException(TManagedError error, std::optional<TManagedError> inner = {}, const QString& remark = {});

    const TManagedError& Error() const { return FError; }
    const std::optional<TManagedError>& InnerException() const { return FInner; }
    const QString& Source() const { return FError.Source; }
    /// Its own, and then that of its inner exception.
    QString StackTrace() const;
    const QString& ToString() const { return FError.Text; }
    bool IsFileNotFound() const { return FError.TypeName == u"System.IO.FileNotFoundException"; }
    /// The same exception with a remark after its message.
    ECLRException Clone(const QString& remark) const { return ECLRException(FError, FInner, remark); }

private:
    TManagedError FError;
    std::optional<TManagedError> FInner;
};

} // namespace Quillax
