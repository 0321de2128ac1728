#pragma once

namespace Quillax {

void RegisterFileSetActions();

} // namespace Quillax
