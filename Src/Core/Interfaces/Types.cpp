#include "Core/Interfaces/Types.h"

#include "Platform/Base/Exception.h"

namespace Quillax {

QString TVariableTypeHelper::Name(TVariableType type)
{
    const QString name = EnumName(type);
    if (name.isEmpty())
        throw Exception("Invalid Variable Type");
    return name.mid(2);
}

} // namespace Quillax
