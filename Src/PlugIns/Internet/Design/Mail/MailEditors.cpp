// The inspector's editors of the e-mail action: its mode, its four lists, its body and its attachments.

#include "Core/ActionBase/ActionService.h"
#include "Core/ActionBase/DesignSupport/PropertyEditor.h"
#include "Core/Design/Dialog.h"
#include "Forms/Design/FileListEditor.h"
#include "PlugIns/Internet/Design/Mail/AddressListFrame.h"
#include "PlugIns/Internet/Design/Mail/MailDesign.h"

namespace Quillax {

namespace {

// The editors work through TCustomEmailAction, so a class they are registered for must derive from
// it.
TCustomEmailAction& EditedAction(const TPropertyEditor& editor)
{
    return As<TCustomEmailAction>(*editor.GetComponent());
}

// The edited component itself serves as the expander, through its IStringExpand interface, so the
// dialogs expand expressions as that action does.
TRef<const IStringExpand> ExpanderOf(const TPropertyEditor& editor)
{
    return Supports<IStringExpand>(editor.GetComponent());
}

// Shows the integer mode as a word: 1 is Individual and any other number reads as Normal. In the
// other direction only the exact text "Individual" stores 1; any other text stores 0.
class TEMailModeEditor : public TPropertyEditor {
public:
    TPropertyAttributes GetAttributes() const override { return {TPropertyAttribute::paValueList}; }
    QStringList GetValues() const override { return {"Normal", "Individual"}; }
    QString GetValue() const override { return EditedAction(*this).GetMode() == 1 ? "Individual" : "Normal"; }
    void SetValue(const QString& value) override { EditedAction(*this).SetMode(value == u"Individual" ? 1 : 0); }
};

// Leaves it to the derived classes to say which list is edited and under what title. The inspector
// shows a fixed text, so SetValue ignores what it is given and changes come through Edit alone.
class TEmailAddressListEditor : public TDialogPropertyEditor {
public:
    QString GetValue() const override { return "(Address List)"; }
    void SetValue(const QString&) override {}
    // The dialog writes into the list itself, and only when confirmed, so its result isn't needed
    // here.
    void Edit() override { EditAddressList(Title(), *List(EditedAction(*this)), ExpanderOf(*this)); }

protected:
    virtual QString Title() const { return "Address List"; }
    // Must not return null, since Edit dereferences the result at once, and must refer to the
    // action's own list, as changes to a copy would be lost.
    virtual TRef<TJQAddressList> List(TCustomEmailAction& action) const = 0;
};

class TRecipientsEditor : public TEmailAddressListEditor {
    QString Title() const override { return "Recipients"; }
    TRef<TJQAddressList> List(TCustomEmailAction& action) const override { return action.Recipients(); }
};
class TCopyToEditor : public TEmailAddressListEditor {
    QString Title() const override { return "CopyTo"; }
    TRef<TJQAddressList> List(TCustomEmailAction& action) const override { return action.CopyTo(); }
};
class TBlindCopyToEditor : public TEmailAddressListEditor {
    QString Title() const override { return "BlindCopyTo"; }
    TRef<TJQAddressList> List(TCustomEmailAction& action) const override { return action.BlindCopyTo(); }
};
class TReplyToEditor : public TEmailAddressListEditor {
    QString Title() const override { return "ReplyTo"; }
    TRef<TJQAddressList> List(TCustomEmailAction& action) const override { return action.ReplyTo(); }
};

class TEmailBodyEditor : public TDialogPropertyEditor {
public:
    QString GetValue() const override { return "(Memo)"; }
    void SetValue(const QString&) override {}
    void Edit() override
    {
        TCustomEmailAction& action = EditedAction(*this);
        TFormDialog dialog("Message Body");
        dialog.SetExpander(ExpanderOf(*this));
        dialog.AddHelpButton();
        auto& body = dialog.Memo("txtBody").WantTabs();
        // The memo works on its own text, so the body of the action stays as it was unless the
        // dialog is confirmed.
        body.SetText(action.BodyObject.Text());
        if (dialog.ShowModal())
            action.BodyObject.SetText(body.Text());
    }
};

class TEmailAttachmentsEditor : public TDialogPropertyEditor {
public:
    QString GetValue() const override { return "(List)"; }
    void SetValue(const QString&) override {}
    void Edit() override
    {
        TCustomEmailAction& action = EditedAction(*this);
        TFileListEditor editor(nullptr, ExpanderOf(*this));
        editor.SetTitle("Attachments");
        // The editor gets the lines to work on; confirming replaces the whole of AttachmentsObject
        // with a new TStrings, and cancelling leaves it alone.
        editor.Files().SetLines(action.AttachmentsObject.Lines());
        if (editor.ShowModal())
            action.AttachmentsObject = TStrings(editor.Files().Lines());
    }
};

} // namespace

void RegisterMailEditors()
{
    // An editor is tied to its property by type name, class and property name, so a property
    // renamed in the action has to be renamed here too. The four lists share the type
    // TJQAddressList and the two string lists share TStrings, so only the property name tells
    // their editors apart.
    const TClassInfo* action = &TEmailAction::StaticClassInfo();
    const auto service = ActionService();
    service->RegisterPropertyEditor("Integer", action, "Mode", PropertyEditorClass<TEMailModeEditor>());
    service->RegisterPropertyEditor("TJQAddressList", action, "Recipients", PropertyEditorClass<TRecipientsEditor>());
    service->RegisterPropertyEditor("TJQAddressList", action, "CopyTo", PropertyEditorClass<TCopyToEditor>());
    service->RegisterPropertyEditor("TJQAddressList", action, "BlindCopyTo", PropertyEditorClass<TBlindCopyToEditor>());
    service->RegisterPropertyEditor("TJQAddressList", action, "ReplyTo", PropertyEditorClass<TReplyToEditor>());
    service->RegisterPropertyEditor("TStrings", action, "BodyObject", PropertyEditorClass<TEmailBodyEditor>());
    service->RegisterPropertyEditor("TStrings", action, "AttachmentsObject",
                                    PropertyEditorClass<TEmailAttachmentsEditor>());
}

} // namespace Quillax
