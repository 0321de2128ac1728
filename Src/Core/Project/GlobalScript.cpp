#include "Core/Project/GlobalScript.h"

namespace Quillax {

void TJQProjectGlobalScript::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("project.globalscript");
    type.Property("Script", &Self::Script);
    type.Property("ScriptLanguage", &Self::ScriptLanguage);
}

} // namespace Quillax
