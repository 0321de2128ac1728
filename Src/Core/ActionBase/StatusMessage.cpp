#include "Core/ActionBase/StatusMessage.h"

namespace Quillax {

void TActionStatusMessageScriptImpl::Describe(TClassBuilder<Self>& type)
{
    type.Property("Lines", &Self::Lines).ReadOnly();
    type.Property("MessageText", &Self::GetMessageText, &Self::SetMessageText);
    type.Property("MessageTitle", &Self::MessageTitle);
    type.Property("StatusTag", &Self::StatusTag);
}

} // namespace Quillax
