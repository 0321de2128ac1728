// Reading, writing and rules. FormControls.cpp makes the controls.

#include "Core/Design/FormBuilder.h"

#include "Core/ActionBase/DesignSupport/UIFunctions.h"
#include "Core/Design/Layout.h"
#include "Core/ProjectObjects/FileSets/FileSetDesign.h"
#include "Platform/Base/Finally.h"

#include <QWidget>

namespace Quillax {

namespace {

// Handlers run in the order they were added. None may add to the list being run, as that can
// invalidate the loop.
void RunAll(const std::vector<TFormHandler>& handlers)
{
    for (const TFormHandler& handler : handlers)
        handler();
}

} // namespace

TFormBuilder::TFormBuilder(QWidget* host) : FHost(host) {}

TFormBuilder::~TFormBuilder() = default;

TFormControl& TFormBuilder::Adopt(TFormControl* control)
{
    // `FControls` owns the controls and sets the order of reading; `FLayoutOrder` merely points to
    // them.
    FControls.emplace_back(control);
    FLayoutOrder.push_back(control);
    return *control;
}

std::vector<TFormControl*> TFormBuilder::Controls() const
{
    return FLayoutOrder;
}

void TFormBuilder::Arrange()
{
    // The flag is set before the work, so the layout happens once; a control added afterwards is
    // not laid out.
    if (std::exchange(FArranged, true))
        return;
    TFormLayout::Arrange(*FHost, FLayoutOrder);
    for (const auto& control : FControls)
        if (control->FExtent == TFormControl::TExtent::None)
            control->FWidget->hide();
}

void TFormBuilder::Read(const TRef<TObject>& subject)
{
    Arrange();
    // While this is false, `Refresh` returns at once, so no rule sees a half-filled form.
    FListening = false;
    FSubject = subject;
    RunAll(FBeforeRead);
    // One by one, since the items of a control may depend on those before it.
    for (const auto& control : FControls) {
        // Items come before the value, so that a control with choices has them when its value
        // arrives. Without a subject the controls keep what they show.
        if (control->Applies())
            control->Reload();
        if (subject)
            control->Read(*subject);
    }
    RunAll(FAfterRead);
    FListening = true;
    Refresh();
    // Comes last, so that whatever the handlers and rules did belongs to the remembered state and
    // not to the user's edits.
    for (const auto& control : FControls)
        control->RememberShown();
}

void TFormBuilder::ReloadItems()
{
    for (const auto& control : FControls)
        if (control->Applies())
            control->Reload();
}

std::vector<TFormControl*> TFormBuilder::InWriteOrder() const
{
    std::vector<TFormControl*> bound;
    for (const auto& control : FControls)
        if (control->IsBound())
            bound.push_back(control.get());
    // Controls missing from `FWriteOrder` all map to its end, and the stable sort keeps them in
    // creation order. Created as A, B, C with a write order of C, they come out as C, A, B.
    std::ranges::stable_sort(bound, {}, [&](auto* control) { return std::ranges::find(FWriteOrder, control); });
    return bound;
}

void TFormBuilder::Write(const TRef<TObject>& subject)
{
    // A page that was never read shows nothing of the subject, and has no edits.
    if (!FListening)
        return;
    for (const auto& control : FControls)
        control->Commit();

    // What an untouched control stands for is noted first, to be put back should an earlier setter disturb it.
    struct TPending {
        TFormControl* Control;
        bool Touched;
        // For a touched control the value to write, where an invalid one means write nothing; for
        // an untouched one the value to keep.
        QVariant Value;
    };
    std::vector<TPending> pending;
    for (TFormControl* control : InWriteOrder()) {
        const bool touched = control->IsTouched();
        // For the subject that was read, its present value counts; another object gets the value
        // stored at reading, so it receives the untouched properties too.
        const QVariant kept = subject == FSubject ? control->FAccess.Get(*subject) : control->FStored;
        pending.push_back({control, touched, touched ? control->ValueToWrite() : kept});
    }
    for (const auto& [control, touched, value] : pending)
        if (touched ? value.isValid() : control->FAccess.Get(*subject) != value)
            control->FAccess.Set(*subject, value);

    // Handlers that ask for the subject must get the object just written. The old one returns on
    // leaving, even when a handler raises.
    const TRef<TObject> read = std::exchange(FSubject, subject);
    const TFinally restore([&] { FSubject = read; });
    RunAll(FAfterWrite);
    // After writing to another object, the edits still count as edits against the subject that was
    // read.
    if (subject != read)
        return;
    for (const auto& control : FControls) {
        // Fetched back because a setter may have adjusted the value. With the shown state
        // remembered as well, the next write starts from here.
        if (control->IsBound())
            control->FStored = control->FAccess.Get(*subject);
        control->RememberShown();
    }
}

void TFormBuilder::Refresh()
{
    // A rule or state change that leads back here is ignored, which prevents endless recursion.
    if (!FListening || FRefreshing)
        return;
    FRefreshing = true;
    const TFinally done([&] { FRefreshing = false; });
    for (const auto& control : FControls)
        control->ApplyState();
    // Rules run after the controls' own states and so have the last word.
    RunAll(FRules);
}

void TFormBuilder::Check(TTextSource problem, TMessageIcon icon)
{
    FChecks.emplace_back(std::move(problem), icon);
}

bool TFormBuilder::RunChecks()
{
    // A form that was never read has no edits to refuse, and a check that asks for the subject
    // would raise.
    if (!FListening)
        return true;
    for (const auto& control : FControls)
        control->Commit();
    for (const auto& [check, icon] : FChecks)
        if (const QString problem = check(); !problem.isEmpty()) {
            ShowMessage(problem, icon);
            return false;
        }
    return true;
}

TObject& TFormBuilder::SubjectObject() const
{
    // Also reached after a reading, in a dialog shown without a subject.
    if (!FSubject)
        RaiseInvalidCast();
    return *FSubject;
}

QString TFormBuilder::Expand(const QString& text) const
{
    return FExpander ? FExpander->ExpandString(text, false) : text;
}

QStringList TFormBuilder::VariableNames(const TVariableChoice& choice) const
{
    return FExpander ? FExpander->GetVariablesList(choice.EditableOnly, choice.Scopes, false, choice.Types)
                     : QStringList();
}

QStringList TFormBuilder::FileSetNames()
{
    QStringList names;
    const auto fileSets = TCoreFileSets::DesignService()->GetFileSetList();
    for (const auto& fileSet : *fileSets)
        names << fileSet->GetName();
    return names;
}

TTextPrompt TFormBuilder::FilePrompt(const QString& title, const QString& filter, const QString& defaultExt) const
{
    // The texts are copied, but the expander is looked up through the form at each call, so the
    // form must outlive the prompt.
    return [=, this](const QString& current) {
        return TUIFunctions::BrowseForFile(Expander(), current, {filter, title, defaultExt});
    };
}

TTextPrompt TFormBuilder::FolderPrompt(const QString& title) const
{
    return [=, this](const QString& current) { return TUIFunctions::BrowseForDirectory(Expander(), current, title); };
}

TTextPrompt TFormBuilder::InputPrompt(const QString& title, const QString& prompt)
{
    return [=](const QString& current) { return HostDialogs()->InputBox({title, prompt, current}); };
}

} // namespace Quillax
