#pragma once

#include "Core/Actions/FileSets/FileSetBaseAction.h"

namespace Quillax {

/// Puts the paths of a file set into a variable, quoted and joined.
class TJQFileSetToVariableAction : public TFileSetBaseAction {
    QUILLAX_CLASS(TJQFileSetToVariableAction, TFileSetBaseAction);

public:
    TVariableName JQVariable;
    TFileSetQuoteType QuoteType = TFileSetQuoteType::qtDouble;
    TFileSetSepType SeparatorType = TFileSetSepType::spCRLF;
    QString SeparatorChar; ///< For `spOther`.
    /// These two choose the file set's own settings.
    bool UseDefaultQuote = false;
    bool UseDefaultSeparator = false;

    QString GetFormattedDescription() const override
    {
        return Inherited::GetFormattedDescription() + " -> [ " + JQVariable + " ]";
    }

protected:
    bool DoFileSetOperation(IJQFileSet& fileSet) override;
};

} // namespace Quillax
