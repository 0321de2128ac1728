#pragma once

#include "Core/ActionBase/Action.h"

namespace Quillax {

class TJQGetFileSizeAction : public TJQAction {
    QUILLAX_CLASS(TJQGetFileSizeAction, TJQAction);

public:
    QString FileName; ///< With a trailing separator, a folder's whole tree.
    QString FileSetName;
    bool UseFileSet = false;
    TVariableName FormattedSizeVariable;
    TVariableName ValueInBytesVariable;

    QString GetFormattedDescription() const override;

protected:
    bool Execute() override;

private:
    struct TTotal;

    bool MeasureFileSet(TTotal& total);
    bool MeasureMatches(TTotal& total);
};

} // namespace Quillax
