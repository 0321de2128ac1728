#pragma once

#include "Core/Interfaces/Forward.h"

#include <QString>

namespace Quillax {

/// The value of a system variable that counts failed actions; 0 where there is none.
int ReadErrorCounter(const IVariableNameSpace& variables, const QString& name);
/// Atomic, since the branches of an Async Group count in the same variables.
void AddToErrorCounter(IVariableNameSpace& variables, const QString& name, int count);

} // namespace Quillax
