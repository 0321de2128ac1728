#pragma once

#include "Core/ActionBase/Action.h"

namespace Quillax {

/// In the order of `THashAlgorithm`.
QUILLAX_ENUM(TFileHashAlgorithm, MD5, SHA1, SHA256, SHA384, SHA512);

class TFileHashAction : public TJQAction {
    QUILLAX_CLASS(TFileHashAction, TJQAction);

public:
    QString FileName;
    TVariableName Variable; ///< Without one the digest is only logged.
    TFileHashAlgorithm Algorithm = TFileHashAlgorithm::SHA256;
    bool UpperCase = false;

    QString AlgorithmName() const { return EnumName(Algorithm).toLower(); }
    QString GetFormattedDescription() const override;

protected:
    bool Execute() override;
};

} // namespace Quillax
