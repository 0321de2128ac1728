#pragma once

#include "Core/ActionBase/Action.h"

namespace Quillax {

/// Asks to be stepped again after its children. The loop ends when the runner finds its condition false.
class TWhileAction : public TJQAction, public IJQIteratorAction {
    QUILLAX_CLASS(TWhileAction, TJQAction);

public:
    void ExitLoop() override { FExitRequested = true; }
    void GetNextActionSource(TJQNextActionSourceState state, TJQNextAction& next) override;
    void ResetBuildStatus() override;
    QString GetStatusText() const override;
    QString GetFormattedDescription() const override;

protected:
    bool Execute() override;

private:
    std::atomic<std::int64_t> FIterationCount = 0;
    bool FExitRequested = false;
};

} // namespace Quillax
