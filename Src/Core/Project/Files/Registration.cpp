#include "Core/Project/Files/Registration.h"

#include "Core/Object/SerializationRegistry.h"

namespace Quillax {

void RegisterProjectFileTypes()
{
    TSerializationRegistry::RegisterClasses<TSerializableObject>();
}

} // namespace Quillax
