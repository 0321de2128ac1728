/*
 * Declares the action that erases one section, with the path and section settings inherited.
 */
#pragma once

#include "PlugIns/FileAndMiscPackage/Ini/CustomIniFileAction.h"

namespace Quillax {

class TEraseIniFileSectionAction : public TCustomIniFileAction {
    QUILLAX_CLASS(TEraseIniFileSectionAction, TCustomIniFileAction);

protected:
    bool Execute() override;
};

} // namespace Quillax
