#pragma once

#include "Platform/Base/Object.h"

#include <QStringList>
#include <QVarLengthArray>

#include <functional>

namespace Quillax {

class TVariableNamespace;

/// What one chain of evaluation hands down to everything it sets off: the variables it is working on, and how it stands
/// with passwords. Make one on the stack for each expansion or reset; it belongs to one thread.
class TVariableAntiRecursion {
public:
    /// False when the key is already on the stack. Keys are compared exactly.
    bool TryPushVariable(const QString& key);
    /// False unless the key is on top.
    bool TryPopVariable(const QString& key);

    /// While this is set, password variables read as asterisks, and macros keep and export nothing.
    bool MaskPasswords = false;
    /// The password variables whose values were used, once for each use. What is computed while this list grows must
    /// not be shown.
    QStringList PasswordsRead;

private:
    /// Seldom deeper than a few, and one is made for each expansion: it needs no block of its own.
    QVarLengthArray<QString, 4> FAntiRecursionStack;
};

using IVariableAntiRecursion = TVariableAntiRecursion;

/// Expands the default value of a variable. `useDefaults` has the variables that it names read by their default values.
using TVariableExpanderFunc =
    std::function<QString(bool useDefaults, const TRef<TVariableNamespace>& variableNameSpace,
                          IVariableAntiRecursion& antiRecursion, const QString& value, bool raiseExceptions)>;

} // namespace Quillax
