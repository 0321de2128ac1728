#pragma once

#include "PlugIns/FileAndMiscPackage/Iterators/ItemListIterator.h"

namespace Quillax {

class TPath;

QUILLAX_ENUM(TIniIteratorMode, iiSections, iiValues);

/// Loops over the sections of an INI file, or over the entries of one section. It has variables of its own in place of
/// the loop variable.
class TIniFileIterator : public TItemListIterator {
    QUILLAX_CLASS(TIniFileIterator, TJQBaseIterator);

public:
    TIniFileIterator() { VariableNotCompulsory = true; }

    QString IniFilename;
    TIniIteratorMode IteratorMode = TIniIteratorMode::iiSections;
    TVariableName SectionsVar;
    QString SectionName;
    TVariableName NameVariable;
    TVariableName ValueVariable;

    QString GetFormattedDescription() const override { return GetActionName() + " [ " + IniFilename + " ]"; }

protected:
    bool BeforeFirstIteration() override;
    TVariant GetCurrentValue() override;

private:
    bool IteratesSections() const { return IteratorMode == TIniIteratorMode::iiSections; }
    std::optional<QStringList> ReadItems(const TPath& file);
    void StoreEntry(const QString& entry);
};

} // namespace Quillax
