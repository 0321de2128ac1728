#pragma once

#include "Core/ActionBase/Action.h"
#include "Platform/Files/FileStatus.h"

namespace Quillax {

/// Asks whether two files differ or, when inverted, are the same. "No" fails the action or skips its children.
class TJQFileCompareAction : public TJQAction {
    QUILLAX_CLASS(TJQFileCompareAction, TJQAction);

public:
    QString FileA;
    QString FileB;
    bool CompareDate = false;
    bool CompareSize = false;
    bool CompareMD5 = true;
    bool DecidesFailure = false; ///< Stored as "Fail".
    bool Inverted = false;

    QString GetFormattedDescription() const override;
    void GetNextActionSource(TJQNextActionSourceState state, TJQNextAction& next) override;

protected:
    bool Execute() override;
    bool Validate(TJQActionValidationError& errors) override;

private:
    bool DatesDiffer(TFileTime a, TFileTime b);
    bool SizesDiffer(std::int64_t a, std::int64_t b);
    bool DigestsDiffer(const TPath& a, const TPath& b);
    QString DigestOf(const TPath& file);
    bool Conclude(bool differ);

    bool FRunChildren = false;
};

} // namespace Quillax
