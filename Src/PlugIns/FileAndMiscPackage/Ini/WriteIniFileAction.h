#pragma once

#include "PlugIns/FileAndMiscPackage/Ini/CustomIniFileAction.h"

namespace Quillax {

class TWriteIniFileAction : public TCustomIniValueAction {
    QUILLAX_CLASS(TWriteIniFileAction, TCustomIniValueAction);

public:
    QString NewValue;
    bool AllowCreate = false;
    bool DeleteIfBlank = false;

protected:
    bool Execute() override;

private:
    /// The text for the file, and the one for the log.
    TExpandedText Converted(const TExpandedText& value) const;
};

} // namespace Quillax
