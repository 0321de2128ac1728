#pragma once

#include "Core/ActionBase/Action.h"

namespace Quillax {

/// Puts the free space of a drive into a variable. Drive C is "/"; a variable may also name any absolute path.
class TDiskInfoAction : public TJQAction {
    QUILLAX_CLASS(TDiskInfoAction, TJQAction);

public:
    QChar Drive = u'C';
    TVariableName JQVariable;
    TVariableName DriveVariable;
    bool DriveFromVariable = false;

    QString GetFormattedDescription() const override;

protected:
    bool Validate(TJQActionValidationError& errors) override;
    bool Execute() override;

private:
    /// A letter or an absolute path; anything else fails the action.
    QString ChooseDrive();
    QString ShownDrive(const QString& drive) const;
};

} // namespace Quillax
