#pragma once

#include "Core/ActionBase/Action.h"

namespace Quillax {

/// Adds to an action the errors of other actions that failed on its behalf, which it then reports in place of its own.
template <class TBase>
class TErrorRelay : public TBase {
public:
    QString GetErrors() const override
    {
        const QString errors = Relayed().first;
        return errors.isEmpty() ? TBase::GetErrors() : errors;
    }

    QString GetErrorActionDescription() const override
    {
        const QString description = Relayed().second;
        return description.isEmpty() ? TBase::GetErrorActionDescription() : description;
    }

    void ResetBuildStatus() override
    {
        TBase::ResetBuildStatus();
        RelayErrors({}, {});
    }

protected:
    void RelayErrors(const QString& errors, const QString& errorActionDescription)
    {
        const std::lock_guard lock(FMutex);
        FRelayed = {errors, errorActionDescription};
    }

private:
    std::pair<QString, QString> Relayed() const
    {
        const std::lock_guard lock(FMutex);
        return FRelayed;
    }

    mutable std::mutex FMutex;
    std::pair<QString, QString> FRelayed;
};

} // namespace Quillax
