#pragma once

// How a studio's property inspector edits one property. Dialogs are the host's (see HostDialogs.h).

#include "Platform/Reflection/ClassInfo.h"

namespace Quillax {

enum class TPropertyAttribute { paValueList = 1, paDialog = 3 };
using TPropertyAttributes = TSet<TPropertyAttribute>;

/// The plain editor, which shows and sets the property's text.
class TPropertyEditor {
public:
    virtual ~TPropertyEditor() = default;

    /// Comes before any other call.
    void Attach(TRef<TObject> component, const TPropertyInfo& property);
    const TRef<TObject>& GetComponent() const { return FComponent; }

    virtual TPropertyAttributes GetAttributes() const { return {}; }
    /// The dialog of an editor with `paDialog`.
    virtual void Edit() {}
    virtual QString GetValue() const;
    virtual void SetValue(const QString& value);
    /// The choices of an editor with `paValueList`.
    virtual QStringList GetValues() const { return {}; }

private:
    TRef<TObject> FComponent;
    const TPropertyInfo* FProperty = nullptr;
};

using TPropertyEditorClass = std::function<std::unique_ptr<TPropertyEditor>()>;

template <class TEditor>
TPropertyEditorClass PropertyEditorClass()
{
    return [] { return std::make_unique<TEditor>(); };
}

/// For objects and string lists, which show no text.
class TMyClassProperty : public TPropertyEditor {
public:
    QString GetValue() const override { return {}; }
};

class TDialogPropertyEditor : public TPropertyEditor {
public:
    TPropertyAttributes GetAttributes() const override { return {TPropertyAttribute::paDialog}; }
};

class TFileNameEdit : public TDialogPropertyEditor {
public:
    void Edit() override;

protected:
    virtual QString GetDefaultExtension() const { return "*.*"; }
    virtual QString GetFilter() const { return "All Files(*.*)"; }
    virtual QString GetTitle() const { return "Select File"; }
    virtual bool IsForSaving() const { return false; }
};

class TSaveAsEdit : public TFileNameEdit {
protected:
    bool IsForSaving() const override { return true; }
};

class TSelectDirectoryEditor : public TDialogPropertyEditor {
public:
    void Edit() override;

protected:
    virtual QString GetTitle() const { return "Select Directory"; }
};

/// The studio's way to open an action's pages at the one of that name; empty until it sets one.
using TJQShowActionPropertiesMethod = std::function<void(const QString& pageName)>;
extern TJQShowActionPropertiesMethod JQShowActionPropertiesMethod;

/// For a property that only a page can edit.
class TShowActionPropertiesEditor : public TDialogPropertyEditor {
public:
    void Edit() override;
    void SetValue(const QString&) override {}

protected:
    virtual QString GetPage() const { return GetValue(); }
};

/// Offers the editable variables, and takes no other name.
class TVariablesListPropertyEditor : public TPropertyEditor {
public:
    TPropertyAttributes GetAttributes() const override { return {TPropertyAttribute::paValueList}; }
    QStringList GetValues() const override;
    void SetValue(const QString& value) override;
};

} // namespace Quillax
