#pragma once

#include "Core/ActionBase/Action.h"

namespace Quillax {

/// Waits for a time, reporting its progress.
class TJQDelayAction : public TJQAction {
    QUILLAX_CLASS(TJQDelayAction, TJQAction);

public:
    TJQDelayAction() { SetCanTerminate(true); }

    std::uint32_t Delay = 1000; ///< In milliseconds.

    QString GetFormattedDescription() const override;
    void StopSignalled() override;

protected:
    bool Execute() override;
};

} // namespace Quillax
