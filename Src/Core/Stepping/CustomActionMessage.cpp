#include "Core/Stepping/CustomActionMessage.h"

namespace Quillax {

void TJQCustomActionMessageImpl::Describe(TClassBuilder<Self>& type)
{
    type.Method("Get_Name", &Self::Get_Name).Method("Set_Name", &Self::Set_Name, {"Value"});
    type.Method("Get_Params", &Self::Get_Params).Method("Set_Params", &Self::Set_Params, {"Value"});
}

} // namespace Quillax
