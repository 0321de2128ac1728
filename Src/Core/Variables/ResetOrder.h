#pragma once

#include "Core/Variables/VariableNamespace.h"

namespace Quillax {

/// The variables of a namespace, each after those that its default value refers to. Raises
/// `EJQVariableRecursionException` when plain references, spelt exactly like the names, form a circle; any other
/// reference that would close one is left out of account.
TVariableList InResetOrder(const TVariableList& variables, const TRef<IVariableNameSpace>& nameSpace);

/// Rewrites each $(Name) as %Name%. One that is not closed stays, or raises `EVariableException`.
QString FixDollarReferences(const QString& text, bool raiseExceptions);

/// What stands between each pair of percent signs, as written.
QStringList BuildVariableDependancyList(const QString& text);

} // namespace Quillax
