/*
 * Declares the action that reads one INI entry, or its default, into a variable.
 */
#pragma once

#include "PlugIns/FileAndMiscPackage/Ini/CustomIniFileAction.h"

namespace Quillax {

class TReadIniFileAction : public TCustomIniValueAction {
    QUILLAX_CLASS(TReadIniFileAction, TCustomIniValueAction);

public:
    TVariableName VariableName;
    QString DefaultValue;
    bool ExpandVariablesInValue = false; ///< For strings only.

    void SetValueType(TIniValueType type) override;

protected:
    bool Execute() override;

private:
    // Returns an empty text if the default suits the value type.
    QString ProblemWithDefault(const TExpandedText& fallback) const;
    // An `entry` without a value means that the default applies.
    void Store(const std::optional<QString>& entry, const TExpandedText& fallback);
    void StoreAndLog(const TVariant& value, const QString& shown);
};

} // namespace Quillax
