#pragma once

#include "Core/ActionBase/Action.h"
#include "Platform/Text/StringList.h"

namespace Quillax {

/// Sends metrics of the user's own.
class TJQSetMetricsAction : public TJQAction {
    QUILLAX_CLASS(TJQSetMetricsAction, TJQAction);

public:
    /// Lines of the form "category|metric|value|type", where the type is 0 for an integer and 1 for a text.
    TStrings MetricsList;

    QString GetFormattedDescription() const override;

protected:
    bool Execute() override;

private:
    bool SendMetric(const QStringList& fields);
};

/// For a host that wants the action: the core's start-up does not register it.
void RegisterSetMetricsAction();

} // namespace Quillax
