#pragma once

namespace Quillax {

void RegisterVariableActions();

} // namespace Quillax
