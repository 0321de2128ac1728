#pragma once

// Burns files to a disc as a new session, on top of the last one when asked.

#include "PlugIns/CDBurner2/Base/ImageAction.h"

namespace Quillax {

QUILLAX_ENUM(TIMAPI2BurnVerificationLevel, None, Quick, Full);

class TJQCDBurnCDAction : public TJQCDImageAction {
    QUILLAX_CLASS(TJQCDBurnCDAction, TJQCDImageAction);

public:
    TJQCDBurnCDAction();

    bool ImportSession = false;
    std::int64_t MaxImageSize;
    TIMAPI2BurnVerificationLevel BurnVerificationLevel = TIMAPI2BurnVerificationLevel::None;

    QString GetFormattedDescription() const override;

protected:
    bool DoAction() override;
};

} // namespace Quillax
