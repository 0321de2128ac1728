#pragma once

#include "Core/ActionBase/Action.h"

namespace Quillax {

class TPath;

/// What the actions on one section of an INI file share.
class TCustomIniFileAction : public TJQAction {
    QUILLAX_CLASS(TCustomIniFileAction, TJQAction);

public:
    QString IniFile;
    QString Section;

    QString GetFormattedDescription() const override { return GetActionName() + " [ " + IniFile + " ]"; }

protected:
    static constexpr char CannotWriteFile[] = "Unable to Write to Ini File : ";
    static constexpr char CannotWriteSection[] = "Unable to Write to Section : ";

    /// These fail the action with two errors: `failure` followed by the stored text, and the reason.
    TExpandedText ExpandOrFail(const QString& failure, const QString& text);
    QString ExpandSection(const QString& failure);
    /// Also refuses a bare name.
    TPath ExpandIniFile(const QString& failure);
    /// Fails the action for a read-only file.
    void CheckWritable(const TPath& file) const;
};

QUILLAX_ENUM(TIniValueType, vtString, vtBool, vtInteger);

/// The same for one entry of a section.
class TCustomIniValueAction : public TCustomIniFileAction {
    QUILLAX_CLASS(TCustomIniValueAction, TCustomIniFileAction);

public:
    QString ValueName;

    TIniValueType GetValueType() const { return FValueType; }
    virtual void SetValueType(TIniValueType type) { FValueType = type; }

protected:
    /// Each class stores it in a different place among its properties.
    template <class T>
    static void DescribeValueType(TClassBuilder<T>& type)
    {
        type.Property("ValueType", &Self::GetValueType, &Self::SetValueType)
            .Caption("Value Type")
            .Help("The type of the value to read/write");
    }

private:
    TIniValueType FValueType = TIniValueType::vtString;
};

} // namespace Quillax
