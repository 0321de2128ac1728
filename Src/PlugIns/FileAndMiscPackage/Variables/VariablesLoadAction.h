#pragma once

#include "PlugIns/FileAndMiscPackage/Variables/VariablesSaveLoadAction.h"

namespace Quillax {

class TIniDocument;

class TJQVariablesLoadAction : public TJQVariablesSaveLoadAction {
    QUILLAX_CLASS(TJQVariablesLoadAction, TJQVariablesSaveLoadAction);

public:
    bool FailIfVariableNotDefined = true;
    bool FailIfVariableNotInIniFile = true;
    TStrings VariableTypes; ///< For each of `Variables`: "String", "Integer" or "Boolean".
    bool CreateVarInINIifNotExists = false;
    bool IgnoreFileNotFound = false;

protected:
    bool Execute() override;

private:
    using TParser = std::optional<TVariant> (*)(const QString& text);

    /// `missing` gets the entries that are to be added to the file.
    bool LoadVariables(const TIniDocument& document, const QString& section, TEntries& missing);
    bool LoadVariable(int index, const std::optional<QString>& entry, TEntries& missing);
    /// Why the variable has no type to be read as.
    QString MissingTypeText(const QString& name) const;
    bool SetFromEntry(const QString& name, const QString& type, const QString& entry);
    void SetString(const QString& name, const QString& entry);
    void SetParsed(const QString& name, const QString& entry, const QString& kind, TParser parse,
                   const TVariant& fallback);
    QString PasswordFrom(const QString& name, const QString& entry) const;
    QString DecryptedOrEmpty(const QString& entry) const;
    bool AddMissing(const TPath& file, const QString& section, const TEntries& missing);
    /// Logs an error or a warning, and says whether to go on.
    bool Report(bool isError, const QString& text);
};

} // namespace Quillax
