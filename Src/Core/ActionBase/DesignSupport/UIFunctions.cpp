#include "Core/ActionBase/DesignSupport/UIFunctions.h"

#include "Core/ActionBase/Action.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/PathText.h"

namespace Quillax {

namespace {

QString Expanded(const IStringExpand* expander, const QString& text)
{
    return expander ? expander->ExpandString(text, false) : text;
}

/// The extension of the first pattern of a filter's entry, counted from 1; empty where that names no one extension.
QString ExtensionOfFilter(const QString& filter, int entry)
{
    const QString extension = ExtractFileExt(Trim(filter.split(u'|').value(2 * entry - 1).section(u';', 0, 0)));
    return extension.contains(u'*') || extension.contains(u'?') ? QString() : extension;
}

} // namespace

TEditTextFieldFunc EditTextFieldFunc;

std::optional<QString> TUIFunctions::BrowseForFile(const IStringExpand* expander, const QString& currentFileName,
                                                   const TBrowseOptions& options)
{
    const QString current = Expanded(expander, currentFileName);
    const bool isFolder = DirectoryExists(current);

    TFileRequest request;
    request.Title = options.Title;
    request.Folder = TPath(isFolder ? current : ExtractFileDir(current)).Text();
    request.FileName = isFolder ? QString() : ExtractFileName(current);
    request.Filter = options.Filter;
    request.DefaultExtension = options.DefaultExt.isEmpty() ? ExtensionOfFilter(options.Filter, 1) : options.DefaultExt;
    request.Options = options.OpenOptions;
    request.ForSaving = options.ForSaving;
    request.HelpContext = options.HelpContext;

    const auto choice = HostDialogs()->ChooseFile(request);
    if (!choice)
        return {};
    if (options.OpenOptions.Contains(TFileDialogOption::AllowMultiSelect))
        return TStringList(choice->Files).Text();

    const QString name = choice->Files.value(0);
    const QString extension = ExtensionOfFilter(options.Filter, choice->FilterIndex);
    const bool isComplete = ExtractFileExt(name).size() > 1 || extension.isEmpty() || FileExists(name);
    return isComplete ? name : ChangeFileExt(name, extension);
}

std::optional<QString> TUIFunctions::BrowseForDirectory(const IStringExpand* expander, const QString& currentDir,
                                                        const QString& title)
{
    return HostDialogs()->ChooseFolder(title, TPath(Expanded(expander, currentDir)).Text());
}

std::optional<QString> TUIFunctions::ActionBrowseForFile(const TJQAction* action, const QString& currentFileName,
                                                         const TBrowseOptions& options)
{
    return BrowseForFile(action, currentFileName, options);
}

std::optional<QString> TUIFunctions::ActionBrowseForDirectory(const TJQAction* action, const QString& currentDir,
                                                              const QString& title)
{
    return BrowseForDirectory(action, currentDir, title);
}

bool EditTextField(IInterface* owner, QString& text, bool usePerc, bool useCurrentForEvaluation,
                   const IStringExpand* expander, int cursor)
{
    return EditTextFieldFunc && EditTextFieldFunc(owner, text, usePerc, useCurrentForEvaluation, expander, cursor);
}

} // namespace Quillax
