#pragma once

#include "Core/ActionBase/Action.h"
#include "Core/Actions/FlowControl/Decision.h"

namespace Quillax {

/// Tests whether an object of a class in the table of programmatic identifiers can be made.
class TJQIfCOMClassRegistered : public TDecision<TJQAction> {
    QUILLAX_CLASS(TJQIfCOMClassRegistered, TJQAction);

public:
    QString CLSID;
    QString ProgID;
    bool UseProgID = true;
    bool Invert = false;
    bool FailIfNotRegistered = false;

    /// Adds the braces to a class identifier that has neither.
    static QString InBraces(const QString& classID);

protected:
    bool Execute() override;

private:
    bool CanCreate(const QString& name) const;
};

} // namespace Quillax
