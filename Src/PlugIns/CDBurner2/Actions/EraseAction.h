#pragma once

// Erases a rewritable disc, quickly or in full. It runs to its end once started.

#include "PlugIns/CDBurner2/Base/BurnerBaseAction.h"

namespace Quillax {

class TJQCDEraseCDRWAction : public TJQCDBurnerBaseAction {
    QUILLAX_CLASS(TJQCDEraseCDRWAction, TJQCDBurnerBaseAction);

public:
    TJQCDEraseCDRWAction();

    bool QuickErase = true;

    QString GetFormattedDescription() const override;

protected:
    void TerminateAction() override;
    bool DoAction() override;
};

} // namespace Quillax
