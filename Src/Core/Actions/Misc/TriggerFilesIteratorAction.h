#pragma once

#include "Core/ActionBase/BaseIterator.h"

namespace Quillax {

/// Runs its children for each of the changed files that started the run. No project can hold one: it is not registered.
class TTrigerFilesIteratorAction : public TJQBaseIterator {
    QUILLAX_CLASS(TTrigerFilesIteratorAction, TJQBaseIterator);

public:
    TVariableName VersionVariable;
    TVariableName UserNameVariable;
    TVariableName CommentVariable;
    TVariableName ActionVariable;

protected:
    bool BeforeFirstIteration() override;
    TVariant GetCurrentValue() override;
    bool ValuesAreNames() const override { return true; }
    bool Validate(TJQActionValidationError&) override { return true; }
};

} // namespace Quillax
