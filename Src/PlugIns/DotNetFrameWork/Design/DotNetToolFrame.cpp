/*
 * Lays out the version panel and the file edits that the .NET tool pages share. Captions,
 * visibility and the version list are callbacks that ask the page's current action, so one layout
 * serves both SDK and Framework tools. Installed frameworks pass through Versions into the combo
 * box, and the bindings carry the choice into the action's override flag and version. FVersions is
 * set while the panel is being laid out, after the radio group's writer that uses it has been
 * made, hence the null test there.
 */
#include "PlugIns/DotNetFrameWork/Design/DotNetToolFrame.h"

#include "Core/ActionBase/DesignSupport/UIFunctions.h"
#include "Core/Design/Choices.h"
#include "Core/Design/Controls.h"

namespace Quillax {

using enum TJQDotNetToolType;
using enum TJQDotNetArchitectureVer;

std::optional<QString> GetFile(const TJQAction* action, const QString& text, const QString& filter)
{
    QString start;
    try {
        // A null action is allowed: the text then serves as the start without expansion.
        start = action ? action->ExpandExpression(text) : text;
    } catch (const std::exception&) {
    }
    return TUIFunctions::ActionBrowseForFile(action, start, {.Filter = filter, .Title = "Select File"});
}

TDotNetToolBaseFrame::TDotNetToolBaseFrame(const QString& pageName, const QString& heading) : TActionPage(pageName)
{
    if (!heading.isEmpty())
        Group(heading, "lblHeading");
}

TEditControl& TDotNetToolBaseFrame::GetFileEdit(const QString& name, const TTextBinding& binding, const QString& filter)
{
    return Edit(name, binding).Button([this, filter](const QString& text) { return GetFile(Action(), text, filter); });
}

TJQDotNetToolType TDotNetToolBaseFrame::ToolType() const
{
    // A page whose action is absent or not a .NET action counts as an SDK tool, so captions and
    // lists have an answer even then.
    const auto* action = DotNetAction();
    return action ? action->GetDotNetToolType() : ttSDK;
}

QString TDotNetToolBaseFrame::DefaultVersion() const
{
    return ToolType() == ttFramework ? GetDefaultFrameworkVersion() : GetDefaultSDKVersion();
}

QString TDotNetToolBaseFrame::DefaultCaption() const
{
    QString caption = ToolType() == ttFramework ? "Use default Framework version" : "Use default SDK version";
    const QString version = DefaultVersion();
    // "None" stands for no version at all, so it is caught before the action is asked about it.
    if (version == "None")
        return caption + " (No SDKs were found)";
    caption += " (" + version + ")";
    // For an SDK tool with default v2.0 that the action rejects, the result is "Use default SDK
    // version (v2.0) (Not a supported version for this action)".
    if (DotNetAction() && !DotNetAction()->IsValidSDKVersion(version))
        caption += " (Not a supported version for this action)";
    return caption;
}

QStringList TDotNetToolBaseFrame::Versions(bool plain) const
{
    const auto* action = DotNetAction();
    QStringList versions;
    for (const auto& frameWork : DotNetFrameWorkInfoService()->FrameWorks()) {
        const QString version = frameWork->GetFrameWorkVersion();
        // Three reasons drop an entry: an SDK tool needs an SDK location, a version is listed
        // once, and the action must accept it. A plain list skips all three tests, so it can show
        // a version twice.
        if (!plain && ((ToolType() == ttSDK && frameWork->GetSDKLocation().isEmpty()) || versions.contains(version) ||
                       (action && !action->IsValidSDKVersion(version))))
            continue;
        versions.append(version);
    }
    return versions;
}

void TDotNetToolBaseFrame::AddVersionPanel(bool plain)
{
    using T = TJQDotNetAction;
    auto& panel = Panel("pnlSDKVersion");
    panel.VisibleWhen([this] { return ToolType() != ttNone; });
    Note("SDK version", "lblSDKVer").CaptionFrom([this] {
        return ToolType() == ttFramework ? "Framework Version" : "SDK version";
    });
    // Choosing the override stores the version that the list shows, whether or not that was changed.
    auto& choice = RadioGroup({&T::OverrideSDKDefault, [this](T& action, bool overrides) {
                                   action.OverrideSDKDefault = overrides;
                                   // The index is negative when the list shows nothing; this
                                   // writer then leaves the stored version alone.
                                   if (FVersions && FVersions->Index() >= 0)
                                       action.SetSDKVersion(FVersions->Text());
                               }});
    auto& useDefault = choice.Add("rbUseDefaultSDK", "Use default SDK version", false);
    auto& useOwn = choice.Add("rbUseSDK", "Use", true);
    auto& versions = DropDown("cbSDKs", {}).ItemsFrom([this, plain] { return Versions(plain); }).Beside();
    FVersions = &versions;
    // Picking a version implies the override, so the radio choice follows the list.
    versions.OnChange([&useOwn] { useOwn.SetChecked(); });
    Bind(
        {&T::GetSDKVersion, &T::SetSDKVersion},
        [this, plain, &versions](const QString& version) {
            // A version that is not listed shows as the first one, not as an entry of its own.
            const QStringList listed = Versions(plain);
            // With v2.0 and v4.0 listed, a stored v3.5 is not found and shows index 0, v2.0. An
            // empty list gives -1, no choice.
            const qsizetype index = listed.indexOf(version);
            versions.SetIndex(index >= 0 ? int(index) : listed.isEmpty() ? -1 : 0);
        },
        [&versions] { return versions.Text(); });
    if (!plain) {
        useDefault.CaptionFrom([this] { return DefaultCaption(); });
        // The default stays selectable when no version was found or there is no action; a found
        // version that the action rejects disables it.
        useDefault.EnabledBy([this] {
            const auto* action = DotNetAction();
            const QString version = DefaultVersion();
            return version == "None" || !action || action->IsValidSDKVersion(version);
        });
        // The same test as above, applied to the choice: a stored wish for a default that the
        // action rejects is moved to "Use", so that the disabled button is not the checked one.
        AfterRead([this, &useOwn] {
            const auto* action = DotNetAction();
            if (const QString version = DefaultVersion();
                action && version != "None" && !action->IsValidSDKVersion(version))
                useOwn.SetChecked();
        });
        // An architecture other than ta64 shows as unticked and is written back as ta32.
        CheckBox("chkUse64BitTools", "Use 64-bit tools",
                 {[](T& action) { return action.Architecture == ta64; },
                  [](T& action, bool on) { action.Architecture = on ? ta64 : ta32; }});
    }
    EndPanel();
}

TDotNetToolGenericVersionFrame::TDotNetToolGenericVersionFrame() : TDotNetToolBaseFrame("Framework Version", {})
{
    AddVersionPanel();
    // The tool type depends on the action, so the page gets its final name after reading; the
    // constructor's name holds until then.
    AfterRead([this] { SetPageName(ToolType() == ttFramework ? "Framework Version" : "SDK Version"); });
}

} // namespace Quillax
