#pragma once

// Burns an ISO image file to a disc as it stands.

#include "PlugIns/CDBurner2/Actions/BurnCDAction.h"

namespace Quillax {

class TJQCDBurnISOAction : public TJQCDBurnerBaseAction {
    QUILLAX_CLASS(TJQCDBurnISOAction, TJQCDBurnerBaseAction);

public:
    QString ISOFile;
    TIMAPI2BurnVerificationLevel BurnVerificationLevel = TIMAPI2BurnVerificationLevel::None;

    QString GetFormattedDescription() const override;

protected:
    bool Validate(TJQActionValidationError& errors) override;
    void StopSignalled() override;
    void TerminateAction() override;
    bool DoAction() override;
};

} // namespace Quillax
