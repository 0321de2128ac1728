#include "Core/Scripting/Dispatch/Component.h"

namespace Quillax {

void TComponent::Describe(TClassBuilder<Self>& type)
{
    type.Property("Name", &Self::Name);
}

} // namespace Quillax
