#pragma once

#include "Platform/Base/Exception.h"

namespace Quillax {

QUILLAX_EXCEPTION(EVariableException, Exception);
QUILLAX_EXCEPTION(EVariableDoesNotExist, EVariableException);
QUILLAX_EXCEPTION(EVariableFormatException, EVariableException);
/// A value that the variable's type cannot hold.
QUILLAX_EXCEPTION(EVariableTypeException, EVariableException);
/// A variable that is reached again while its own value is expanded.
QUILLAX_EXCEPTION(EVariableRecursionException, EVariableException);
/// Default values that refer to each other in a circle.
QUILLAX_EXCEPTION(EJQVariableRecursionException, Exception);
/// A text that cannot be expanded.
QUILLAX_EXCEPTION(EInvalidExpressionException, Exception);

class EVariableResetException : public Exception {
public:
    EVariableResetException(const QString& variableName, const QString& message)
        : Exception(message), VariableName(variableName)
    {}

    QString VariableName;
};

} // namespace Quillax
