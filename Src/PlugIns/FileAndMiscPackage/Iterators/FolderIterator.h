#pragma once

#include "Core/ActionBase/BaseIterator.h"

namespace Quillax {

class TFolder;

/// Loops over the subfolders of a folder, each before those below it.
class TFolderIterator : public TJQBaseIterator {
    QUILLAX_CLASS(TFolderIterator, TJQBaseIterator);

public:
    QString StartingFolder;
    bool IncludeHiddenSystem = false;

    /// These keep one rule: recursion needs the full path.
    bool GetRecurse() const { return FRecurse; }
    void SetRecurse(bool recurse);
    bool GetIncludeFolderPath() const { return FIncludeFolderPath; }
    void SetIncludeFolderPath(bool include);

    QString GetFormattedDescription() const override;

protected:
    bool BeforeFirstIteration() override;
    TVariant GetCurrentValue() override;
    bool ValuesAreNames() const override { return true; }
    void AfterLastIteration() override { FFolders.clear(); }

private:
    void Search(const TFolder& folder);

    bool FRecurse = false;
    bool FIncludeFolderPath = true;
    QStringList FFolders; ///< The loop values.
};

} // namespace Quillax
