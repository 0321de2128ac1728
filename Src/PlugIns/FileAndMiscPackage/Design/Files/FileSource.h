#pragma once

#include "Core/Design/FormBuilder.h"

namespace Quillax {

/// The choice between a file specification and a file set, each with its control.
struct TFileSource {
    TRadioControl& BySpecification;
    TEditControl& Specification;
};

template <class TAction>
TFileSource AddFileSource(TFormBuilder& form, const QString& editName)
{
    auto& choice = form.RadioGroup(&TAction::UseFileSet);
    auto& bySpecification = choice.Add("rbFileSpec", "File spec (eg C:\\MyDir\\*.exe)", false);
    auto& specification =
        form.FileEdit(editName, &TAction::FileSpec).Hint("File Spec").Indent().EnabledBy(bySpecification);
    auto& bySet = choice.Add("rbFileSet", "FileSet", true);
    form.FileSetPicker("cbFileSet", &TAction::FileSetName, true).Indent().EnabledBy(bySet);
    return {bySpecification, specification};
}

} // namespace Quillax
