/*
 * Builds the pages for saving, loading, logging and replacing variables. Saving and loading share
 * a first page, which asks which action it serves and adapts its columns and options; each then
 * has an options page of its own. That shared page turns the action's lists into grid rows and
 * back, and the loader's names and types must stay in step by index. The other two actions have a
 * single page each, made of bound controls and enabling rules.
 */
#include "Core/Design/Page.h"
#include "Platform/Text/Format.h"
#include "PlugIns/FileAndMiscPackage/Design/Registration.h"
#include "PlugIns/FileAndMiscPackage/Variables/LogVariablesAction.h"
#include "PlugIns/FileAndMiscPackage/Variables/ReplaceVariablesAction.h"
#include "PlugIns/FileAndMiscPackage/Variables/VariablesLoadAction.h"
#include "PlugIns/FileAndMiscPackage/Variables/VariablesSaveAction.h"

namespace Quillax {

namespace {

class TVariablesSaveLoadForm : public TActionPage {
    using T = TJQVariablesSaveLoadAction;
    // The order has to match both the grid's columns and the cells put together in RowsOf, as rows
    // are indexed by these values.
    enum TColumn { Ticked, Name, Type };

public:
    TVariablesSaveLoadForm() : TActionPage("Details")
    {
        Group("INI file");
        FileEdit("txtIniFile", &T::INIFile, "Select File", "Ini Files (*.ini)|*.INI");
        Group("Variables");
        CheckBox("chkSaveAll", "Save all", &TJQVariablesSaveAction::SaveAll).OnlyFor<TJQVariablesSaveAction>();
        // Reads with RowsOf and writes with StoreRows, so the grid works on its own rows and the
        // action changes only when they are stored.
        const TRowsBinding rows([](T& action) { return RowsOf(action); }, StoreRows);
        auto& grid = Grid("gvVars", rows,
                          {{{}, TGridColumn::Check},
                           {"Variable", TGridColumn::ReadOnly},
                           {"Type", TGridColumn::DropDown, [] {
                                return QStringList{"String", "Integer", "Boolean"};
                            }}});
        // Hides the column for saving, but rows still have all three cells, so the code below can
        // index them alike for both actions.
        grid.ColumnVisibleWhen(Type, [this] { return Serves<TJQVariablesLoadAction>(); });
        // Counts the grid's present rows, not the action's list, so the number includes ticks that
        // are not stored yet.
        LiveLabel("lblSelected",
                  [&] { return Format("%d variables selected", std::ranges::count_if(grid.Rows(), IsTicked)); });
    }

private:
    // Any text in the cell counts as a tick; RowsOf uses "1" and an empty string.
    static bool IsTicked(const QStringList& row) { return !row[Ticked].isEmpty(); }

    // Makes one row for each variable on offer. With Variables B, D and types Integer, Boolean,
    // the names A, B, D give A unticked as String, B ticked as Integer and D ticked as Boolean.
    static TGridRows RowsOf(T& action)
    {
        const auto* loader = Supports<TJQVariablesLoadAction>(&action);
        const QStringList types = loader ? loader->VariableTypes.Lines() : QStringList();
        TGridRows rows;
        for (const QString& name : action.GetVariablesList(loader != nullptr)) {
            const int index = action.Variables.IndexOf(name);
            // The value() call of a Qt list returns the default for an index out of range, -1
            // included. Unticked names, missing types and every row of a save action thus show
            // "String".
            rows.append({index < 0 ? "" : "1", name, types.value(index, "String")});
        }
        return rows;
    }

    // Rebuilds the action's list from the ticked rows, in grid order. A name and its type are
    // added in the same pass, so both have the same index, as RowsOf expects.
    static void StoreRows(T& action, const TGridRows& rows)
    {
        // Collected apart from the action, because only the loader has a place for types; for
        // saving they are dropped at the end.
        TStrings types;
        action.Variables.Clear();
        for (const QStringList& row : rows) {
            // An unticked row loses its type as well, and comes back as "String" the next time.
            if (!IsTicked(row))
                continue;
            action.Variables.Add(row[Name]);
            types.Add(row[Type]);
        }
        if (auto* loader = Supports<TJQVariablesLoadAction>(&action))
            loader->VariableTypes = types;
    }
};

class TVariablesSaveOptionsFrame : public TActionPage {
public:
    TVariablesSaveOptionsFrame() : TActionPage("Save Options")
    {
        using T = TJQVariablesSaveAction;
        Group("Options");
        Edit("edtSection", &T::SectionName).Label("Section name:");
        CheckBox("chkEraseSection", "Erase section before saving", &T::EraseSection);
        Group("Encryption Key (leave blank to save unencrypted)");
        Password("txtEncryptionKey", &T::EncryptionKey);
    }
};

class TVariablesLoadOptionsFrame : public TActionPage {
public:
    TVariablesLoadOptionsFrame() : TActionPage("Load Options")
    {
        using T = TJQVariablesLoadAction;
        Group("Options");
        Edit("edtSection", &T::SectionName).Label("Section name:");
        CheckBox("chkFailIfNotDefined", "Fail if variable not defined", &T::FailIfVariableNotDefined);
        // The box states the opposite of the property: ticked stores false in IgnoreFileNotFound.
        CheckBox("chkFailIfNoFile", "Fail if INI file not found", Not(&T::IgnoreFileNotFound));

        Group("If variable not in INI file");
        // With both set, the action fails.
        const TFlagBinding creates(
            [](T& action) { return action.CreateVarInINIifNotExists && !action.FailIfVariableNotInIniFile; },
            &T::CreateVarInINIifNotExists);
        // With both flags set, the reader above gives true && !true, so the pair is {true, false}
        // and "Fail action" is checked. Read directly, it would be {true, true}, which matches no
        // button.
        RadioGroup(Together(&T::FailIfVariableNotInIniFile, creates),
                   {{"rbFail", "Fail action", {true, false}},
                    {"rbWrite", "Write variable to INI", {false, true}},
                    {"rbIgnore", "Ignore", {false, false}}});
        Group("Encryption Key (leave blank if not encrypted) ");
        Password("txtEncryptionKey", &T::EncryptionKey);
    }
};

class TLogVarFrame : public TActionPage {
public:
    TLogVarFrame() : TActionPage("Log Variables")
    {
        using T = TJQLogVariablesAction;
        Group("Variables");
        auto& choice = RadioGroup(&T::LogAllVariables,
                                  {{"rbSelected", "Log selected variables"}, {"rbAll", "Log all defined variables"}});
        // Index 0 is "Log selected variables", so that button has to stay first. The panel is left
        // open to the end, which puts the last check box under the same rule.
        Panel().EnabledBy(choice[0]);
        // Logging only reads, so variables that cannot be edited are listed too; an empty entry
        // would be a line to tick with no variable behind it.
        auto& list = CheckList("lstVariables", &T::VariablesToLog,
                               [this] { return VariableNames({.EditableOnly = false, .EmptyEntry = false}); });
        list.Button("btnCheckAll", "Check All", [&] { list.CheckAll(true); });
        list.Button("btnUncheckAll", "Uncheck All", [&] { list.CheckAll(false); });
        CheckBox("chkFailIfNotDefined", "Fail if any variables do not exist at runtime", &T::FailIfNotDefined);
    }
};

class TReplaceVariablesFrame : public TActionPage {
public:
    TReplaceVariablesFrame() : TActionPage("Replace Variables")
    {
        using T = TJQReplaceVariablesAction;
        using enum TJQReplaceDataType;
        Group("Source");
        // Source and destination use the same enumeration, and each button names its value, so
        // their order may change freely.
        auto& source = RadioGroup(&T::SourceType);
        auto& fromFile = source.Add("rbSourceFile", "Load From File", rfFile);
        FileEdit("edtSourceFile", &T::SourceFile).Indent().EnabledBy(fromFile);
        auto& fromVariable = source.Add("rbSourceVariable", "Load From Variable", rfVariable);
        VariablePicker("edtSourceVariable", &T::SourceVariable, {.EditableOnly = false})
            .Indent()
            .EnabledBy(fromVariable);

        Group("Destination");
        auto& writeBack = CheckBox("chkWriteBack", "Write back to source", &T::WriteBackToSource);
        // When the result goes back to the source, no destination is needed, so the whole choice
        // is disabled.
        Panel("pnlDestination").EnabledBy(!writeBack);
        auto& destination = RadioGroup(&T::DestType);
        auto& toFile = destination.Add("rbDestFile", "Save To File", rfFile);
        FileEdit("edtDestFile", &T::DestFile).Indent().EnabledBy(toFile);
        auto& toVariable = destination.Add("rbDestVariable", "Save To Variable", rfVariable);
        VariablePicker("edtDestVar", &T::DestVariable).Indent().EnabledBy(toVariable);

        Group("Options");
        CheckBox("chkFailOnErrors", "Fail if any variables do not exist", &T::FailOnVariableErrors);
        CheckBox("chkWriteToLog", "Write the replaced data to the log", &T::WriteToLog);
        CheckBox("chkIgnoreDollar", "Ignore $(Variable) expressions", &T::IgnoreDollarExpressions);
        CheckBox("chkIgnorePercent", "Ignore %Variable% expressions", &T::IgnorePercentExpressions);
    }
};

} // namespace

void RegisterVariablesDesign()
{
    // The same first page is registered for saving and loading, and Serves tells it at run time
    // which of the two it has.
    RegisterPages<TJQVariablesSaveAction, TVariablesSaveLoadForm, TVariablesSaveOptionsFrame>();
    RegisterPages<TJQVariablesLoadAction, TVariablesSaveLoadForm, TVariablesLoadOptionsFrame>();
    RegisterPages<TJQLogVariablesAction, TLogVarFrame>();
    RegisterPages<TJQReplaceVariablesAction, TReplaceVariablesFrame>();
}

} // namespace Quillax
