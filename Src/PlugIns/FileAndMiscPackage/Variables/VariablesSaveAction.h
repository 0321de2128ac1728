/*
 * Adds to the shared INI settings whether to clear the section first and which variables to save.
 */
#pragma once

#include "PlugIns/FileAndMiscPackage/Variables/VariablesSaveLoadAction.h"

namespace Quillax {

class TJQVariablesSaveAction : public TJQVariablesSaveLoadAction {
    QUILLAX_CLASS(TJQVariablesSaveAction, TJQVariablesSaveLoadAction);

public:
    bool EraseSection = true;
    // When true, the list in Variables is ignored.
    bool SaveAll = false;

protected:
    bool Execute() override;

private:
    TEntries CollectEntries() const;
    QString ValueOf(const QString& variable) const;
};

} // namespace Quillax
