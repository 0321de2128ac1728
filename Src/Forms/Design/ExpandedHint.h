#pragma once

#include "Core/Design/FormBuilder.h"

namespace Quillax {

/// Makes an edit's hint its text as the form's expander has it or, on light red, why that fails.
void ShowExpandedHint(const TFormBuilder& form, TEditControl& edit);

} // namespace Quillax
