#include "Core/Stepping/ErrorCounters.h"

#include "Core/Variables/VariableNamespace.h"
#include "Platform/Text/Numbers.h"

namespace Quillax {

int ReadErrorCounter(const IVariableNameSpace& variables, const QString& name)
{
    return StrToIntDef(variables.GetVariableValue(name).ToStringDef(), 0);
}

void AddToErrorCounter(IVariableNameSpace& variables, const QString& name, int count)
{
    static std::mutex counting;
    const std::lock_guard lock(counting);
    variables.SetVariableValue(name, ReadErrorCounter(variables, name) + count);
}

} // namespace Quillax
